// The player-select tune: bells over rolling marimba on C-G-C-G, light on
// drums, for waiting while everyone picks.
#include "Instruments.h"
#include "Music.h"

namespace soundgen {

// With four steps to a beat, a step lasts 60 / 160 / 4 = 0.09375 s, and eight bars of 16 steps
// last 12 s.
Tempo PlayerSelectTempo() {
    Tempo tempo;
    tempo.bpm = 160.0;
    return tempo;
}

LoopedPiece PlayerSelectTheme() {
    Section loop;
    loop.bars = 8;

    // Two steps to a token, so eight tokens fill a bar, and a note followed by one "-" lasts four
    // steps.
    Part bell{.patch = Bell(), .stepsPerToken = 2, .gate = 0.9, .send = 0.4f};
    bell.notes = "G5 - E5 - C5 - E5 - | D5 - G5 - B4 - D5 - | E5 - G5 - C6 - G5 - | "
                 "F5 - E5 - D5 - . . | G5 - E5 - C5 - E5 - | D5 - G5 - B5 - G5 - | "
                 "C6 - B5 - A5 - G5 - | F5 - D5 - B4 - D5 -";

    // The 16 notes fall into groups of 6, 6 and 4: two full climbs and returns, then a shorter one
    // that brings the figure back to its lowest note on the next bar line.
    const std::string arpC = "C4 E4 G4 C5 G4 E4 C4 E4 G4 C5 G4 E4 C4 E4 G4 E4";
    const std::string arpG = "B3 D4 G4 B4 G4 D4 B3 D4 G4 B4 G4 D4 B3 D4 G4 D4";
    Part arp{.patch = Marimba(), .gate = 0.6, .velocity = 0.6f, .gain = 0.7f, .send = 0.25f};
    arp.notes = arpC + " | " + arpG + " | " + arpC + " | " + arpG + " | " + arpC + " | " + arpG +
                " | " + arpC + " | " + arpG;

    // G4 stays in both chords while the two lower notes move by a step or less. One token and
    // three "-" at four steps each make 16 steps, of which the gate holds 15.2.
    const std::string padC = "C4+E4+G4 - - -";
    const std::string padG = "B3+D4+G4 - - -";
    Part pad{.patch = Pad(), .stepsPerToken = 4, .gate = 0.95, .gain = 0.8f, .send = 0.3f};
    pad.notes = padC + " | " + padG + " | " + padC + " | " + padG + " | " + padC + " | " + padG +
                " | " + padC + " | " + padG;

    // Each half bar is a four-step note, a two-step rest and a two-step note that leads into the
    // next half.
    const std::string bassC = "C2 - . C2 G1 - . G1";
    const std::string bassG = "G1 - . G1 D2 - . D2";
    Part bass{.patch = SubBass(), .stepsPerToken = 2, .gate = 0.7, .gain = 0.6f};
    bass.notes = bassC + " | " + bassG + " | " + bassC + " | " + bassG + " | " + bassC + " | " +
                 bassG + " | " + bassC + " | " + bassG;

    loop.parts = {bell, arp, pad, bass};
    // The shaker's louder hits fall between the beats, "x" at 0.75 against "o" at 0.4. Kick and
    // clap change only in bar 8, where extra hits mark the return to the top.
    loop.drums = {
        {Drum::Kick,
         "x.......x.......|x.......x.......|x.......x.......|x.......x.......|"
         "x.......x.......|x.......x.......|x.......x.......|x.......x.x.x...",
         0.75f},
        {Drum::Clap,
         "....x.......x...|....x.......x...|....x.......x...|....x.......x...|"
         "....x.......x...|....x.......x...|....x.......x...|....x.......x.xx",
         0.3f, 0.3f},
        {Drum::Shaker,
         "o.x.o.x.o.x.o.x.|o.x.o.x.o.x.o.x.|o.x.o.x.o.x.o.x.|o.x.o.x.o.x.o.x.|"
         "o.x.o.x.o.x.o.x.|o.x.o.x.o.x.o.x.|o.x.o.x.o.x.o.x.|o.x.o.x.o.x.o.x.",
         0.6f},
        {Drum::ClosedHat,
         "................|..............x.|................|..............x.|"
         "................|..............x.|................|..............x.",
         0.3f},
    };

    MixSettings mix;
    mix.room = {.roomSize = 0.55, .damping = 0.4, .wet = 0.3f};
    // Six steps, about 0.56 s, is a beat and a half at four steps to a beat.
    mix.echoSeconds = PlayerSelectTempo().StepSeconds() * 6.0;
    mix.echoFeedback = 0.3f;
    mix.echoMix = 0.25f;
    // With no intro, only the loop of the returned piece is filled in.
    return RenderLoopedPiece(PlayerSelectTempo(), nullptr, loop, mix);
}

} // namespace soundgen
