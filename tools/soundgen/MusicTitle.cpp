// The title tune: a shuffle with a hopping bass and a tune that leaps about.
#include "Instruments.h"
#include "Music.h"

#include <cctype>
#include <string>

namespace soundgen {

// A step is 0.125 s at four steps to a beat. Tempo::StepTime moves step 2 of each beat to position
// 2.6, so the off-beat comes 0.325 s into the beat and not 0.25 s; beats and bar lines stay where
// they were.
Tempo TitleTempo() {
    Tempo tempo;
    tempo.bpm = 120.0;
    tempo.swing = 0.6;
    return tempo;
}

namespace {

// The same notes `octaves` higher.
std::string Up(const std::string& notes, int octaves) {
    std::string out = notes;
    for (std::size_t i = 1; i < out.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(out[i])) &&
            (std::isupper(static_cast<unsigned char>(out[i - 1])) != 0 || out[i - 1] == '#' ||
             out[i - 1] == 'b'))
            out[i] = static_cast<char>(out[i] + octaves);
    return out;
}

} // namespace

// The title plays at a random pitch, down to less than a third of its own:
// its weight is in the middle and the top, with a bell over the tune and a
// light bass, so that slowed right down on a phone's small speaker it is
// still heard as loud as the other screens.
LoopedPiece TitleTheme() {
    Section loop;
    loop.bars = 8;

    Part lead{.patch = BouncyLead(), .stepsPerToken = 2, .gate = 0.8, .gain = 0.9f, .send = 0.35f};
    lead.notes = "E5 . G5 . C6 - G5 . | A5 . E5 . C5 - E5 . | F5 . A5 . C6 - A5 . | "
                 "G5 - F5 - E5 - D5 - | E5 . G5 . C6 - E6 . | D6 . C6 . A5 - E5 . | "
                 "F5 . A5 . G5 . B5 . | D6 - C6 B5 A5 G5 F5 D5";

    Part chords{.patch = Marimba(), .stepsPerToken = 2, .gate = 0.5, .gain = 0.5f, .send = 0.2f};
    chords.notes = ". C4+E4+G4 . C4+E4+G4 . C4+E4+G4 . C4+E4+G4 | "
                   ". A3+C4+E4 . A3+C4+E4 . A3+C4+E4 . A3+C4+E4 | "
                   ". A3+C4+F4 . A3+C4+F4 . A3+C4+F4 . A3+C4+F4 | "
                   ". B3+D4+G4 . B3+D4+G4 . B3+D4+G4 . B3+D4+G4 | "
                   ". C4+E4+G4 . C4+E4+G4 . C4+E4+G4 . C4+E4+G4 | "
                   ". A3+C4+E4 . A3+C4+E4 . A3+C4+E4 . A3+C4+E4 | "
                   ". A3+D4+F4 . A3+D4+F4 . B3+D4+G4 . B3+D4+G4 | "
                   ". B3+D4+F4 . B3+D4+F4 . B3+D4+F4 . B3+D4+F4";
    chords.notes = Up(chords.notes, 2);

    Part bell{.patch = Bell(), .stepsPerToken = 2, .gate = 0.7, .gain = 1.0f, .send = 0.3f};
    bell.notes = Up(lead.notes, 1);
    Part sparkle{.patch = Bell(), .stepsPerToken = 2, .gate = 0.5, .gain = 1.3f, .send = 0.4f};
    sparkle.notes = Up(lead.notes, 2);

    Part bass{.patch = PluckBass(), .stepsPerToken = 2, .gate = 0.55, .gain = 0.7f};
    bass.notes = "C2 . G2 . C3 . G2 . | A1 . E2 . A2 . E2 . | F1 . C2 . F2 . C2 . | "
                 "G1 . D2 . G2 . D2 . | C2 . G2 . C3 . G2 . | A1 . E2 . A2 . E2 . | "
                 "D2 . A1 . G1 . B1 . | G1 . B1 . D2 . F2 .";

    loop.parts = {lead, bell, sparkle, chords, bass};
    loop.drums = {
        {Drum::Kick,
         "x.......x.......|x.......x.......|x.......x.......|x.......x.....x.|"
         "x.......x.......|x.......x.......|x.......x.......|x.......x...x.x.",
         0.45f},
        {Drum::Snare,
         "....x.......x...|....x.......x...|....x.......x...|....x.......x...|"
         "....x.......x...|....x.......x...|....x.......x...|....x...x.x.xoxx",
         0.65f, 0.15f},
        {Drum::ClosedHat,
         "x.o.x.o.x.o.x.o.|x.o.x.o.x.o.x.o.|x.o.x.o.x.o.x.o.|x.o.x.o.x.o.x.o.|"
         "x.o.x.o.x.o.x.o.|x.o.x.o.x.o.x.o.|x.o.x.o.x.o.x.o.|x.o.x.o.x.o.....",
         0.9f},
        {Drum::Woodblock,
         "................|......x.......x.|................|......x...x.x...|"
         "................|......x.......x.|................|................",
         0.35f, 0.2f},
        {Drum::Clap,
         "................|................|................|............x...|"
         "................|................|................|............x...",
         0.35f, 0.3f},
        {Drum::Crash,
         "X...............|................|................|................|"
         "................|................|................|................",
         0.2f, 0.2f},
    };

    MixSettings mix;
    mix.room = {.roomSize = 0.45, .damping = 0.5, .wet = 0.25f};
    mix.echoSeconds = TitleTempo().StepSeconds() * 3.0;
    mix.echoFeedback = 0.25f;
    mix.echoMix = 0.3f;
    LoopedPiece piece = RenderLoopedPiece(TitleTempo(), nullptr, loop, mix);
    // Its few peaks bent down, so that the whole of it comes up to the
    // music's level under the ceiling.
    SoftLimit(piece.loop, 0.1f);
    Normalise(piece.loop, mix.peak);
    return piece;
}

} // namespace soundgen
