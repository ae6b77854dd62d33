// The victory fanfare: "ta-ta-ta taaa, da-DAAA" on brass, a snare roll that
// swells into the last chord, and a crash.
#include "Instruments.h"
#include "Music.h"

namespace soundgen {

Samples VictoryJingle() {
    Tempo tempo;
    tempo.bpm = 150.0;

    Section piece;
    piece.bars = 2;
    Part lead{.patch = Brass(), .gate = 0.9, .velocity = 0.95f, .send = 0.3f};
    lead.notes = "C5 . C5 . C5 . G5 - - - - - E5 - G5 - | C6 - - - - - - - - - - - - - - .";
    Part harmony{.patch = Brass(), .gate = 0.9, .velocity = 0.8f, .gain = 0.7f, .send = 0.3f};
    harmony.notes = "E4 . E4 . E4 . B4 - - - - - C5 - D5 - | G5 - - - - - - - - - - - - - - .";
    Part sparkle{.patch = Bell(), .gate = 0.9, .gain = 0.6f, .send = 0.5f};
    sparkle.notes = ". . . . . . G6 . . . . . E6 . G6 . | C7 - - - E7 - - - G7 - - - C8 - - -";
    // A light bass and kick: the fanfare is in the brass, which a phone's
    // small speaker plays as it is.
    Part bass{.patch = PluckBass(), .gate = 0.9, .gain = 0.4f};
    bass.notes = "C2 . C2 . C2 . G1 - - - - - C2 - B1 - | C2 - - - - - - - - - - - - - - .";
    Part pad{.patch = Pad(), .stepsPerToken = 4, .gate = 0.95, .gain = 0.8f, .send = 0.3f};
    pad.notes = "C5+E5+G5 - G4+B4+D5 - | C5+E5+G5+C6 - - -";
    piece.parts = {lead, harmony, sparkle, bass, pad};
    piece.drums = {
        {Drum::Snare, "o.o.o.x.xxxxXXXX|X...............", 0.6f, 0.2f},
        {Drum::Kick, "x.x.x.x.....x.x.|X...............", 0.4f},
        {Drum::LowTom, "........x.x.....|................", 0.3f},
        {Drum::Crash, "................|X...............", 0.5f, 0.3f},
    };

    MixSettings mix;
    mix.room = {.roomSize = 0.6, .damping = 0.4, .wet = 0.3f};
    mix.echoSeconds = tempo.StepSeconds() * 3.0;
    mix.echoFeedback = 0.25f;
    mix.echoMix = 0.2f;
    // Its few peaks bent down, so that it comes up to its level under the
    // ceiling.
    Samples jingle = RenderOneShot(tempo, piece, mix, 0.7);
    SoftLimit(jingle, 0.2f);
    Normalise(jingle, mix.peak);
    return jingle;
}

} // namespace soundgen
