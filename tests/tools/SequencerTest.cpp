// The sequencer: how a part's text becomes notes, and how a loop and its
// intro are cut from one performance so that they join without a seam.
#include "soundgen/Sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {
namespace {

TEST(SequencerText, NoteNamesAreMidiNumbers) {
    const std::pair<const char*, int> cases[] = {
        {"C4", 60}, {"A4", 69}, {"C#5", 73}, {"Bb2", 46}, {"Eb5", 75}, {"B3", 59}, {"G#1", 32},
    };
    for (const auto& [name, midi] : cases)
        EXPECT_EQ(ParseNoteName(name, "test"), midi) << name;
}

TEST(SequencerText, HoldsLengthenEveryNoteOfAChord) {
    const std::vector<NoteEvent> notes =
        ParseNotes("C4 - . E4+G4 - | A4 . . . .", 2, 10, 2, "test");
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].step, 0);
    EXPECT_EQ(notes[0].steps, 4);
    EXPECT_EQ(notes[0].midi, 60);
    for (int i : {1, 2}) {
        EXPECT_EQ(notes[i].step, 6);
        EXPECT_EQ(notes[i].steps, 4);
    }
    EXPECT_EQ(notes[1].midi, 64);
    EXPECT_EQ(notes[2].midi, 67);
    EXPECT_EQ(notes[3].step, 10);
    EXPECT_EQ(notes[3].steps, 2);
}

TEST(SequencerText, MistakesAreErrorsThatSayWhereTheyAre) {
    const std::pair<const char*, const char*> cases[] = {
        {"C4 C4 C4 C4 | C4 C4 C4", "bar 2 has 3 steps"},
        {"C4 C4 C4 C4 C4 | C4 C4 C4", "bar 1 has 5 steps"},
        {"C4 C4 C4 C4", "4 steps for 2 bars"},
        {"C4 H4 C4 C4 | C4 C4 C4 C4", "'H4' is not a note"},
        {"C4 C C4 C4 | C4 C4 C4 C4", "'C' has no octave"},
        {"- C4 C4 C4 | C4 C4 C4 C4", "'-' with no note"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParseNotes(text, 1, 4, 2, "lead");
            ADD_FAILURE() << text << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("lead: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(SequencerText, ADrumPartWithAStrayHitIsAnError) {
    Tempo tempo;
    Section loop;
    loop.bars = 1;
    loop.drums = {{Drum::Kick, "x...x...x...x..y"}};
    EXPECT_THROW(RenderLoopedPiece(tempo, nullptr, loop, {}), std::runtime_error);
    loop.drums = {{Drum::Kick, "x...x...x...x..."}};
    EXPECT_NO_THROW(RenderLoopedPiece(tempo, nullptr, loop, {}));
}

// A pure tone with a long release: what rings past a bar line is plain to
// see, and the signal has no noise to hide a seam in.
Patch RingingSine() {
    Patch patch;
    patch.wave = Wave::Sine;
    patch.amp = {0.005, 0.2, 0.8, 0.3};
    patch.gain = 0.5f;
    return patch;
}

Part SinePart(std::string notes) {
    return Part{.patch = RingingSine(), .notes = std::move(notes), .gate = 1.0, .send = 0.5f};
}

MixSettings EchoAndRoom() {
    MixSettings mix;
    mix.room = {.roomSize = 0.3, .damping = 0.5, .wet = 0.2f};
    mix.echoSeconds = 0.1;
    mix.echoFeedback = 0.3f;
    mix.echoMix = 0.3f;
    mix.peak = 0.5f;
    return mix;
}

// The last bar rings on into the next: the released note, the echoes and
// the room. The first note comes in a 16th late so the loop's start is only
// what rang on.
const char* const kLoopBar = ". C4 - - - - - - - - - - - F#4 - -";
const char* const kIntroBar = "G3 - - - - - - - - - - - - - - -";

float LargestDifference(const Samples& a, std::size_t aFrom, const Samples& b, std::size_t bFrom,
                        std::size_t count) {
    float largest = 0.0f;
    for (std::size_t i = 0; i < count; ++i)
        largest = std::max(largest, std::fabs(a[aFrom + i] - b[bFrom + i]));
    return largest;
}

float LargestStep(const Samples& samples) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    return largest;
}

TEST(SequencerLoop, ALoopIsWhatItsSecondTimeThroughSoundsLike) {
    Tempo tempo;
    Section loop;
    loop.bars = 1;
    loop.parts = {SinePart(kLoopBar)};
    const LoopedPiece piece = RenderLoopedPiece(tempo, nullptr, loop, EchoAndRoom());
    const std::size_t bar = Frames(tempo.BarSeconds());
    ASSERT_EQ(piece.loop.size(), bar);
    EXPECT_TRUE(piece.intro.empty());

    // The same bar played three times over: its middle is a loop heard
    // after itself, tails and all.
    Section played;
    played.bars = 3;
    played.parts = {SinePart(RepeatBar(kLoopBar, 3))};
    const Samples performance = RenderOneShot(tempo, played, EchoAndRoom(), 0.0);
    const float scale =
        Peak(piece.loop) / Peak(Samples(performance.begin() + bar, performance.begin() + 2 * bar));
    Samples middle(performance.begin() + bar, performance.begin() + 2 * bar);
    Scale(middle, scale);
    EXPECT_LT(LargestDifference(piece.loop, 0, middle, 0, bar), 0.002f);

    // So the join is as smooth as the tone itself.
    EXPECT_GT(Rms(Samples(piece.loop.begin(), piece.loop.begin() + Frames(0.05))), 0.05f);
    EXPECT_LT(std::fabs(piece.loop.front() - piece.loop.back()), 1.5f * LargestStep(piece.loop));
}

TEST(SequencerLoop, AnIntroIsTheStartOfThePerformanceAndItsLastBarLeadsIntoTheLoop) {
    Tempo tempo;
    Section loop;
    loop.bars = 2;
    loop.parts = {SinePart(JoinBars({"E4 - - - - - - - C4 - - - - - - -", kLoopBar}))};
    Section intro;
    intro.bars = 2;
    intro.parts = {SinePart(JoinBars({kIntroBar, kLoopBar}))};
    const LoopedPiece piece = RenderLoopedPiece(tempo, &intro, loop, EchoAndRoom());
    const std::size_t bar = Frames(tempo.BarSeconds());
    ASSERT_EQ(piece.intro.size(), 2 * bar);
    ASSERT_EQ(piece.loop.size(), 2 * bar);

    Section played;
    played.bars = 4;
    played.parts = {
        SinePart(JoinBars({kIntroBar, kLoopBar, "E4 - - - - - - - C4 - - - - - - -", kLoopBar}))};
    Samples performance = RenderOneShot(tempo, played, EchoAndRoom(), 0.0);
    // One gain for both: the intro is the performance's start at the loop's
    // level.
    const float scale =
        Peak(piece.loop) / Peak(Samples(performance.begin() + 2 * bar, performance.end()));
    Scale(performance, scale);
    EXPECT_LT(LargestDifference(piece.intro, 0, performance, 0, 2 * bar), 0.002f);

    // The intro ends as the loop does, so going on into the loop is as
    // smooth as the loop going round.
    EXPECT_LT(std::fabs(piece.loop.front() - piece.intro.back()), 1.5f * LargestStep(piece.loop));
}

} // namespace
} // namespace soundgen
