// What a player hears, taken from a mix of the game: the whole match scene
// runs with OpenAL Soft's loopback device mixing each frame's 1/60 s as it
// ends (written to sound-run.wav to listen to), from start-up through the
// title, a solo start and its countdown into play, a stretch with the ball
// near the player's limit, and the mute snapshot and back. The checks read
// the samples: the title music is heard at once, the play music's loop
// follows its intro without a gap, the music goes up a semitone near the
// limit and back down, and the mute snapshot fades it out and in.
//
// Times in the mix are game times: frame k's sound is samples [735 k,
// 735 (k + 1)). What the game starts in a frame is heard within that
// frame's stretch of the mix; where the checks need it exactly, the place of
// a clip is found in the samples themselves. (The wave driver's recording
// of a real device is checked in RecordedRunTest.)
#include "sound/RecordedGame.h"
#include "support/KeptFolder.h"
#include "support/SoundAnalysis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bopple {
namespace {

namespace fs = std::filesystem;
using test::Match;
using test::RecordedGame;
using test::Signal;

constexpr const char* kTitleMusic = "bopple_game_title";
constexpr const char* kPlayIntro = "bopple_game_play_intro";
constexpr const char* kPlayLoop = "bopple_game_play_loop";

// Seeds tried for a match whose music is the play intro and loop (the game
// picks it for 93 % of matches), in the silent run that is frame for frame
// the recorded one.
constexpr std::uint64_t kSeedsToTry = 20;

// The run, in game seconds: about 13.5 s in all, the countdown (4.4 s) and
// the play intro (3.2 s) included.
// On the title before the solo start: the music's first 0.3 s and a margin.
constexpr double kTitleSeconds = 0.5;
// On the opponent's popup before OK.
constexpr double kOpponentSeconds = 0.3;
// In play after the intro's end, before the ball is moved: the loop's start.
constexpr double kLoopSeconds = 0.6;
// The ball held near player 1's limit, then back at the centre.
constexpr double kRiseSeconds = 1.5;
constexpr double kBackSeconds = 0.8;
// Under the mute snapshot, then back under the default one.
constexpr double kMutedSeconds = 1.0;
constexpr double kRestoredSeconds = 0.9;
// A little of the end, so the last check's window is whole.
constexpr double kTailSeconds = 0.2;
// Where the ball is held near the limit: inside the band (0.3) where solo
// play raises the music.
constexpr float kNearLimit = 0.2f;
// What solo play sets the music's pitch to near the limit: one semitone.
constexpr double kSemitoneUp = 1.05946;

// The measures.
// The searches run on signals thinned by 10 (4410 samples a second).
constexpr std::size_t kThinFactor = 10;
// A sample this small is silence (the mixer's silence is zeros).
constexpr float kSilence = 1e-3f;
// How far outside the frame that started it the recording may place a
// sound: the device mixes in periods of 512 samples (12 ms), a period or two
// ahead when its thread catches up, and its file begins a little after the
// moment the open was asked for.
constexpr double kTimingSlackSeconds = 0.05;
// The title music's first stretch, and the RMS it must exceed: the music
// comes out at about 0.1 RMS (its level, panned to the middle of two
// channels); silence is 0.
constexpr double kTitleWindowSeconds = 0.3;
constexpr double kHeardRms = 0.02;
// A window of the recording matched against a clip, and how much of the
// clip's start (or end) it is sought in.
constexpr double kWindowSeconds = 0.3;
constexpr double kClipSearchSeconds = 1.0;
// The recording window for the intro or the loop begins this far inside the
// clip's stretch of the recording, clear of the join.
constexpr double kWindowInsetSeconds = 0.05;
// A clip at pitch 1 comes out sample for sample (times its gain): its match
// is all but perfect. Different music scores far lower.
constexpr double kSameWaveform = 0.95;
// The loop's first sample follows the intro's last: the two places found in
// the recording meet within this many samples.
constexpr double kJoinSlackSamples = 2.0;
// No 5 ms window of silence within 0.3 s of the join; the music is never
// this quiet for 5 ms there.
constexpr double kGapWindowSeconds = 0.005;
constexpr double kGapSearchSeconds = 0.3;
constexpr double kGapRms = 1e-3;
// A pitch change is heard from the next mixing period; the window that
// judges it begins this far after the frame that made it.
constexpr double kSettleSeconds = 0.4;
// Thinned, the right speed of the loop fits at least this well, and this
// much better than the wrong one (a semitone apart, 0.3 s of music drifts by
// 18 ms and every note is off).
constexpr double kRightSpeedFit = 0.8;
constexpr double kClearlyBetterFit = 0.2;
// The mute snapshot moves over 0.5 s; this long after it the music is below
// 5 % of its level before (the mix is at gain 0 by then).
constexpr double kSnapshotCheckSeconds = 0.6;
constexpr double kMutedFraction = 0.05;
// Back under the default snapshot, the music's level (its RMS over the
// clip's own RMS at the place it has reached, so that the music's loud and
// quiet passages do not count) is within 15 % of the level before.
constexpr double kRestoredLevelSlack = 0.15;

fs::path SoundFile(const std::string& name) {
    return fs::path(BOPPLE_BUILT_ASSETS) / "sound" / (name + ".ogg");
}

// Before each frame's physics steps: the computer is held back
// (its pushes would sound over the music), and in play the ball stays where
// `ballZ` says.
void HoldTheComputerAndTheBall(RecordedGame& game, const float& ballZ) {
    game.beforeFrame = [&game, &ballZ] {
        GameManager& manager = *game.manager;
        manager.cpuButtonIntervalFlag = false;
        if (GState::GetCurrentState() != State::Play)
            return;
        if (GameObject* ball = manager.BoppleObject.Get()) {
            const glm::vec3 at = ball->Position();
            ball->SetPosition({0.0f, at.y, ballZ});
        }
    };
}

// From start-up to the first step of Play in solo stage 1, clicking what a
// person clicks.
bool PlayIntoTheMatch(RecordedGame& game) {
    if (!game.RunUntilState(State::Title))
        return false;
    game.RunSeconds(kTitleSeconds);
    if (!game.Click(&game.manager->SoloStartButton->Object()))
        return false;
    if (!game.RunUntilState(State::SoloPlayOpponentSelect))
        return false;
    game.manager->stageNumber = 1;
    game.RunSeconds(kOpponentSeconds);
    if (!game.ClickPath("OpponentSelectPopup/Button_ok"))
        return false;
    return game.RunUntilState(State::Play);
}

bool MusicIs(const std::string& line, const char* intro) {
    return line.find(std::string("\"intro\":\"") + intro + "\"") != std::string::npos;
}

// A seed whose match plays the play intro and loop; 0 if none.
std::uint64_t SeedPlayingThePlayIntro() {
    for (std::uint64_t seed = 1; seed <= kSeedsToTry; ++seed) {
        RecordedGame game(seed, RecordedGame::Device::None);
        const float centre = 0.0f;
        HoldTheComputerAndTheBall(game, centre);
        if (!PlayIntoTheMatch(game))
            continue;
        const std::vector<std::string> music = game.EventsOf("music");
        if (!music.empty() && MusicIs(music.back(), kPlayIntro))
            return seed;
    }
    return 0;
}

// What the game did, in seconds of the recording: the frames that started
// the title music and the play music, and the frames from which the ball was
// moved and the snapshots changed.
struct Marks {
    RecordedGame::FrameMoment title;
    RecordedGame::FrameMoment play;
    double rise = 0.0;
    double back = 0.0;
    double mute = 0.0;
    double restore = 0.0;
};

// Audacity's label format: a person listening can follow the run.
void WriteLabels(const fs::path& file, const Marks& marks, double introSeconds) {
    std::ofstream out(file);
    const auto label = [&](double at, const char* what) {
        out << at << '\t' << at << '\t' << what << '\n';
    };
    label(marks.title.wallBegin, "title music");
    label(marks.play.wallBegin, "play intro");
    label(marks.play.wallBegin + introSeconds, "play loop");
    label(marks.rise, "ball near the limit: a semitone up");
    label(marks.back, "ball at the centre");
    label(marks.mute, "mute snapshot");
    label(marks.restore, "default snapshot");
}

// A picture of the recording, when sox is there to draw it.
void DrawSpectrogram(const fs::path& wav, const fs::path& png) {
    if (std::system("command -v sox > /dev/null 2>&1") != 0)
        return;
    const std::string command =
        "sox -V1 '" + wav.string() + "' -n remix 1 rate 11025 spectrogram " +
        "-x 1600 -y 400 -z 90 -t 'Bopple: title, countdown, play' -o '" + png.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// A sound started in a frame is heard within that frame's wall time, give
// or take the device's mixing.
void ExpectInFrame(double heardAt, const RecordedGame::FrameMoment& frame, const char* what) {
    EXPECT_GE(heardAt, frame.wallBegin - kTimingSlackSeconds) << what;
    EXPECT_LE(heardAt, frame.wallEnd + kTimingSlackSeconds) << what;
}

// Where a clip stretch of the recording sits in a clip.
Match Locate(const Signal& recording, double fromSeconds, const std::vector<float>& clip) {
    return test::Locate(recording.samples, recording.At(fromSeconds), recording.At(kWindowSeconds),
                        clip, kThinFactor);
}

std::vector<float> Stretch(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    end = std::min(end, samples.size());
    begin = std::min(begin, end);
    return {samples.begin() + static_cast<std::ptrdiff_t>(begin),
            samples.begin() + static_cast<std::ptrdiff_t>(end)};
}

// How well a window of the recording fits the clip played at a speed,
// anywhere in the clip (thinned).
double FitAtSpeed(const Signal& recording, double fromSeconds,
                  const std::vector<float>& thinnedClip) {
    const std::size_t begin = recording.At(fromSeconds);
    const std::vector<float> window =
        test::Thin(recording.samples, begin, begin + recording.At(kWindowSeconds), kThinFactor);
    return test::BestMatch(window, thinnedClip).correlation;
}

// The music's level over a window: its RMS over the loop clip's RMS at the
// place the window fits.
double LevelOfLoop(const Signal& recording, double fromSeconds, const std::vector<float>& loop,
                   double* fit) {
    const Match match = Locate(recording, fromSeconds, loop);
    *fit = match.correlation;
    const std::size_t begin = recording.At(fromSeconds);
    const std::size_t length = recording.At(kWindowSeconds);
    const double clipRms = test::Rms(loop, match.offset, match.offset + length);
    return clipRms > 0.0 ? test::Rms(recording.samples, begin, begin + length) / clipRms : 0.0;
}

TEST(GameSoundRecording, TitleMusicGaplessPlayLoopSemitoneRiseAndMuteDipAreHeard) {
    for (const char* name : {kTitleMusic, kPlayIntro, kPlayLoop})
        if (!fs::exists(SoundFile(name)))
            GTEST_SKIP() << "the generated sound " << SoundFile(name)
                         << " is missing (the sound_assets target makes it)";
    const std::optional<Signal> intro = test::ReadFirstChannel(SoundFile(kPlayIntro));
    const std::optional<Signal> loop = test::ReadFirstChannel(SoundFile(kPlayLoop));
    ASSERT_TRUE(intro && loop) << "the play music cannot be decoded";
    const double introSeconds = intro->Seconds(static_cast<double>(intro->samples.size()));

    const std::uint64_t seed = SeedPlayingThePlayIntro();
    ASSERT_NE(seed, 0u) << "no seed up to " << kSeedsToTry << " plays the play intro";

    const fs::path& folder = test::KeptFolder();
    const fs::path wav = folder / "sound-run.wav";

    // The mixed run.
    Marks marks;
    Signal recording{{}, RecordedGame::kLoopbackRate};
    {
        RecordedGame game(seed, RecordedGame::Device::Loopback);
        if (!game.deviceOpen)
            GTEST_SKIP() << "OpenAL Soft's loopback device did not open";
        float ballZ = 0.0f;
        HoldTheComputerAndTheBall(game, ballZ);
        ASSERT_TRUE(PlayIntoTheMatch(game));
        const std::vector<std::string> music = game.EventsOf("music");
        ASSERT_GE(music.size(), 3u) << "title, opponent popup, play";
        ASSERT_TRUE(MusicIs(music.front(), "")) << music.front();
        ASSERT_NE(music.front().find(kTitleMusic), std::string::npos) << music.front();
        ASSERT_TRUE(MusicIs(music.back(), kPlayIntro)) << music.back();
        ASSERT_NE(music.back().find(kPlayLoop), std::string::npos) << music.back();
        const double titleAt = test::TraceTime(music.front());
        const double playAt = test::TraceTime(music.back());

        // The game time of the frame after now: where a change made between
        // frames is first heard.
        const auto nextFrame = [&game] {
            return game.services.clock.FrameTime() + FrameLoop::kHeadlessFrameSeconds / 2;
        };
        GameManager& manager = *game.manager;
        game.RunSeconds(playAt + introSeconds + kLoopSeconds - game.services.clock.FrameTime());
        const double riseAt = nextFrame();
        ballZ = manager.boppleLimits[0] + kNearLimit;
        game.RunSeconds(kRiseSeconds);
        const double backAt = nextFrame();
        ballZ = 0.0f;
        game.RunSeconds(kBackSeconds);
        const double muteAt = nextFrame();
        manager.ChangeAudioSnapshot(manager.sound.MuteAudioSnapshot);
        game.RunSeconds(kMutedSeconds);
        const double restoreAt = nextFrame();
        manager.ChangeAudioSnapshot(manager.sound.DefaultAudioSnapshot);
        game.RunSeconds(kRestoredSeconds + kTailSeconds);
        EXPECT_EQ(GState::GetCurrentState(), State::Play) << "nothing ended the match";
        EXPECT_TRUE(game.EventsOf("push").empty()) << "no pad was pushed";

        marks = {game.FrameAt(titleAt),          game.FrameAt(playAt),
                 game.FrameAt(riseAt).wallBegin, game.FrameAt(backAt).wallBegin,
                 game.FrameAt(muteAt).wallBegin, game.FrameAt(restoreAt).wallBegin};
        recording.samples = std::move(game.mixed);
    }
    EXPECT_TRUE(test::WriteFloatWav(wav, recording)) << wav;
    WriteLabels(folder / "sound-run.txt", marks, introSeconds);
    DrawSpectrogram(wav, folder / "sound-run.png");

    ASSERT_EQ(recording.rate, intro->rate) << "the device mixes at the clips' rate";
    ASSERT_GE(recording.Seconds(static_cast<double>(recording.samples.size())),
              marks.restore + kSnapshotCheckSeconds + kWindowSeconds)
        << "the recording is shorter than the run";

    {
        SCOPED_TRACE("the title music, at once");
        const double onset = recording.Seconds(
            static_cast<double>(test::FirstSounding(recording.samples, 0, kSilence)));
        ExpectInFrame(onset, marks.title, "the first sound of the run, the title music");
        std::printf("title music from %.4f s, its first step's frame from %.4f s to %.4f s\n",
                    onset, marks.title.wallBegin, marks.title.wallEnd);
        const std::size_t from = recording.At(marks.title.wallBegin);
        EXPECT_GT(test::Rms(recording.samples, from, from + recording.At(kTitleWindowSeconds)),
                  kHeardRms);
    }

    {
        SCOPED_TRACE("the play intro, then its loop without a gap");
        const std::size_t searched = intro->At(kClipSearchSeconds);
        const std::vector<float> introStart = Stretch(intro->samples, 0, searched);
        const std::vector<float> introEnd =
            Stretch(intro->samples, intro->samples.size() - searched, intro->samples.size());
        const std::vector<float> loopFirst = Stretch(loop->samples, 0, searched);

        const double introFrom = marks.play.wallEnd + kWindowInsetSeconds;
        const Match atIntroStart = Locate(recording, introFrom, introStart);
        EXPECT_GT(atIntroStart.correlation, kSameWaveform);
        const double introAt = introFrom - intro->Seconds(static_cast<double>(atIntroStart.offset));
        ExpectInFrame(introAt, marks.play, "the intro, at Play's first step");

        // The rest is found from where the intro is heard.
        const double handover = introAt + introSeconds;
        const double endFrom = handover - kWindowInsetSeconds - kWindowSeconds;
        const Match atIntroEnd = Locate(recording, endFrom, introEnd);
        EXPECT_GT(atIntroEnd.correlation, kSameWaveform);
        const double introEndSample = static_cast<double>(recording.At(endFrom)) +
                                      static_cast<double>(searched - atIntroEnd.offset);

        const double loopFrom = handover + kWindowInsetSeconds;
        const Match atLoopStart = Locate(recording, loopFrom, loopFirst);
        EXPECT_GT(atLoopStart.correlation, kSameWaveform);
        const double loopStartSample =
            static_cast<double>(recording.At(loopFrom)) - static_cast<double>(atLoopStart.offset);
        const double loopStart = recording.Seconds(loopStartSample);
        ExpectInFrame(loopStart - introSeconds, marks.play,
                      "the loop's start, the intro's length after Play's first step");
        EXPECT_NEAR(loopStartSample - introEndSample, 0.0, kJoinSlackSamples)
            << "the loop's first sample follows the intro's last";

        const double quietest = test::QuietestWindowRms(
            recording.samples, recording.At(loopStart - kGapSearchSeconds),
            recording.At(loopStart + kGapSearchSeconds), recording.At(kGapWindowSeconds));
        EXPECT_GT(quietest, kGapRms) << "no 5 ms of silence around the join";
        std::printf("intro at %.4f s (fit %.4f), its end at %.4f s (fit %.4f), loop at %.4f s "
                    "(fit %.4f); quietest 5 ms there %.4f RMS\n",
                    introAt, atIntroStart.correlation, recording.Seconds(introEndSample),
                    atIntroEnd.correlation, loopStart, atLoopStart.correlation, quietest);
    }

    {
        SCOPED_TRACE("a semitone up near the limit, and back down");
        const std::vector<float> atPitch1 =
            test::Thin(loop->samples, 0, loop->samples.size(), kThinFactor);
        const std::vector<float> played = test::PlayedAtRate(loop->samples, kSemitoneUp);
        const std::vector<float> atSemitone = test::Thin(played, 0, played.size(), kThinFactor);
        struct Case {
            const char* what;
            double from;
            bool raised;
        };
        const Case cases[] = {{"near the limit", marks.rise + kSettleSeconds, true},
                              {"back at the centre", marks.back + kSettleSeconds, false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const double up = FitAtSpeed(recording, c.from, atSemitone);
            const double flat = FitAtSpeed(recording, c.from, atPitch1);
            std::printf("%s: fit at a semitone up %.3f, at pitch 1 %.3f\n", c.what, up, flat);
            const double right = c.raised ? up : flat;
            const double wrong = c.raised ? flat : up;
            EXPECT_GT(right, kRightSpeedFit);
            EXPECT_GT(right - wrong, kClearlyBetterFit);
        }
    }

    {
        SCOPED_TRACE("the mute snapshot and back");
        const double beforeFrom = marks.mute - kWindowSeconds;
        double fitBefore = 0.0;
        const double levelBefore = LevelOfLoop(recording, beforeFrom, loop->samples, &fitBefore);
        EXPECT_GT(fitBefore, kSameWaveform);
        const std::size_t before = recording.At(beforeFrom);
        const std::size_t length = recording.At(kWindowSeconds);
        const double rmsBefore = test::Rms(recording.samples, before, before + length);
        const std::size_t muted = recording.At(marks.mute + kSnapshotCheckSeconds);
        const double rmsMuted = test::Rms(recording.samples, muted, muted + length);
        EXPECT_LT(rmsMuted, kMutedFraction * rmsBefore) << "the music fades out";

        const double restoredFrom = marks.restore + kSnapshotCheckSeconds;
        double fitRestored = 0.0;
        const double levelRestored =
            LevelOfLoop(recording, restoredFrom, loop->samples, &fitRestored);
        EXPECT_GT(fitRestored, kSameWaveform) << "the loop plays on";
        EXPECT_NEAR(levelRestored / levelBefore, 1.0, kRestoredLevelSlack)
            << "the music comes back to its level";
        const std::size_t restored = recording.At(restoredFrom);
        std::printf("before the mute RMS %.4f (level %.3f), muted %.5f, restored RMS %.4f "
                    "(level %.3f)\n",
                    rmsBefore, levelBefore, rmsMuted,
                    test::Rms(recording.samples, restored, restored + length), levelRestored);
    }
    std::printf("seed %llu; the run is in %s, with labels in sound-run.txt\n",
                static_cast<unsigned long long>(seed), wav.c_str());
}

} // namespace
} // namespace bopple
