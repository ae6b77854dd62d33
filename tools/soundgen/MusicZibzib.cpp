// The crazy stage: chirps that bend up into every note, a cowbell in threes,
// chromatic runs, and a whole-tone rocket for an intro. Its intro's second bar
// is the loop's last bar.
#include "Instruments.h"
#include "Music.h"

namespace soundgen {

namespace {

// Each of these strings must come to 16 steps: the lead has 16 one-step tokens, the bass and the
// stab 8 two-step tokens, and the drums one character per step.
const char* const kTurnaroundLead = "G6 . E6 . C#6 . A5 . G5 . E5 . C#5 . E5 .";
const char* const kTurnaroundBass = "A1 A2 C#2 E2 G2 A2 G2 E2";
const char* const kTurnaroundStab = ". C#4+E4+G4 . C#4+E4+G4 . C#4+E4+G4 . C#4+E4+G4";
const char* const kTurnaroundKick = "x.....x...x.....";
const char* const kTurnaroundSnare = "....x.......xxxx";
const char* const kTurnaroundHat = "x.x.x.x.x.x.....";
const char* const kTurnaroundCowbell = "x..x..x..x......";
// The toms alternate on steps 8 to 11, counted from 0, high on 8 and 10 and low on 9 and 11. The
// snare then has steps 12 to 15 to itself among the drums.
const char* const kTurnaroundHighTom = "........x.x.....";
const char* const kTurnaroundLowTom = ".........x.x....";

// Gives eight tokens, a rest before each of four chords, which is one bar at the stab's two steps
// per token. The chord must hold no spaces, since ParseNotes splits tokens on them.
std::string Stabs(const std::string& chord) {
    return ". " + chord + " . " + chord + " . " + chord + " . " + chord;
}

// Shared by intro and loop, so the sound does not change where one runs into the other.
struct ZibParts {
    Part lead{.patch = ZibLead(), .gate = 0.7, .velocity = 0.9f, .gain = 1.6f, .send = 0.3f};
    Part bass{.patch = SubBass(), .stepsPerToken = 2, .gate = 0.5, .gain = 0.65f};
    Part stab{.patch = Stab(), .stepsPerToken = 2, .gate = 0.5, .send = 0.3f};
};

} // namespace

// With four steps to a beat, a step lasts 0.075 s and a bar 1.2 s.
Tempo ZibzibStageTempo() {
    Tempo tempo;
    tempo.bpm = 200.0;
    return tempo;
}

LoopedPiece ZibzibStageTheme() {
    // Each bass bar leaps between a root and its octave. Flats are written with "b", so "Bb1" is
    // B1 less a semitone: 12 * 2 + 11 - 1 = MIDI note 34.
    const std::string dm = "D2 D3 D2 D3 D2 D3 D2 D3";
    const std::string eb = "Eb2 Eb3 Eb2 Eb3 Eb2 Eb3 Eb2 Eb3";
    const std::string bb = "Bb1 Bb2 Bb1 Bb2 Bb1 Bb2 Bb1 Bb2";
    const std::string c = "C2 C3 C2 C3 C2 C3 C2 C3";
    const std::string stabDm = Stabs("D4+F4+A4");
    const std::string stabEb = Stabs("Eb4+G4+Bb4");
    // B flat major is voiced with D at the bottom, so only the top note differs from the D minor
    // stab, A4 against Bb4.
    const std::string stabBb = Stabs("D4+F4+Bb4");
    const std::string stabC = Stabs("E4+G4+C5");

    Section loop;
    loop.bars = 8;
    ZibParts parts;
    parts.lead.notes = JoinBars(
        {"D5 . D5 . A5 . . F5 G#5 A5 . . D6 . C6 .", "Bb5 . G5 . Eb5 . . G5 Bb5 . Eb6 . D6 . Bb5 .",
         "A5 . F5 . D5 . . F5 A5 . D6 . F6 - E6 .", "Eb6 . D6 . C6 . Bb5 . A5 . G5 . F#5 . G5 .",
         "D5 F5 Bb5 . D6 . Bb5 . F5 . D5 . F5 . Bb5 .", "E5 G5 C6 . E6 . C6 . G5 . E5 . G5 . C6 .",
         "D6 . A5 . F5 . D5 . F5 A5 D6 F6 A6 - - .", kTurnaroundLead});
    parts.bass.notes = JoinBars({dm, eb, dm, eb, bb, c, dm, kTurnaroundBass});
    parts.stab.notes =
        JoinBars({stabDm, stabEb, stabDm, stabEb, stabBb, stabC, stabDm, kTurnaroundStab});
    loop.parts = {parts.lead, parts.bass, parts.stab};
    // The cowbell's gaps are 3, 3, 3, 3, 2 and 2 steps, which add up to 16, so the pattern in
    // threes starts afresh on each bar line. Parts that play in few bars still spell out their
    // silent ones, because RenderDrums demands all 128 steps.
    loop.drums = {
        {Drum::Kick, RepeatBar("x.....x...x..x..", 7) + "|" + kTurnaroundKick, 0.8f},
        {Drum::Snare, RepeatBar("....x.......x...", 7) + "|" + kTurnaroundSnare, 0.55f, 0.15f},
        {Drum::ClosedHat, RepeatBar("x.x.x.x.x.x.x.x.", 7) + "|" + kTurnaroundHat, 0.35f},
        {Drum::Cowbell, RepeatBar("x..x..x..x..x.x.", 7) + "|" + kTurnaroundCowbell, 0.3f, 0.2f},
        {Drum::Woodblock, RepeatBar("..x.......x.x...", 7) + "|................", 0.3f},
        {Drum::HighTom, RepeatBar("................", 7) + "|" + kTurnaroundHighTom, 0.6f},
        {Drum::LowTom, RepeatBar("................", 7) + "|" + kTurnaroundLowTom, 0.6f},
        {Drum::Crash,
         "X...............|" + RepeatBar("................", 3) + "|X..............." + "|" +
             RepeatBar("................", 3),
         0.3f, 0.2f},
    };

    // Two bars: a whole-tone rocket over a pedal, then the turnaround.
    Section intro;
    intro.bars = 2;
    ZibParts introParts;
    // Thirteen notes two semitones apart climb from C5 to C7, MIDI 72 to 96, one per step. Three
    // rests complete the bar.
    introParts.lead.notes =
        JoinBars({"C5 D5 E5 F#5 G#5 A#5 C6 D6 E6 F#6 G#6 A#6 C7 . . .", kTurnaroundLead});
    introParts.bass.notes = JoinBars({"D2 . D2 . D2 . D2 D3", kTurnaroundBass});
    introParts.stab.notes = JoinBars({". . . . . . . .", kTurnaroundStab});
    intro.parts = {introParts.lead, introParts.bass, introParts.stab};
    // A drum that has nothing to play in a section can be left out, as the woodblock and the crash
    // are here, but one that is listed must cover both bars.
    intro.drums = {
        {Drum::Kick, std::string("x...x...x...x...|") + kTurnaroundKick, 0.8f},
        {Drum::Snare, std::string("................|") + kTurnaroundSnare, 0.55f, 0.15f},
        {Drum::ClosedHat, std::string("xxxxxxxxxxxxxxxx|") + kTurnaroundHat, 0.3f},
        {Drum::Cowbell, std::string("x..x..x..x..x.x.|") + kTurnaroundCowbell, 0.3f, 0.2f},
        {Drum::HighTom, std::string("................|") + kTurnaroundHighTom, 0.6f},
        {Drum::LowTom, std::string("................|") + kTurnaroundLowTom, 0.6f},
    };

    MixSettings mix;
    mix.room = {.roomSize = 0.35, .damping = 0.5, .wet = 0.18f};
    // Three steps, 0.225 s at four steps to a beat.
    mix.echoSeconds = ZibzibStageTempo().StepSeconds() * 3.0;
    mix.echoFeedback = 0.35f;
    mix.echoMix = 0.35f;
    return RenderLoopedPiece(ZibzibStageTempo(), &intro, loop, mix);
}

} // namespace soundgen
