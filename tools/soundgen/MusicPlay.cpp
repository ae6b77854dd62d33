// The match tune: four on the floor, a pedal bass and a buzzing minor riff.
// The intro's second bar is the loop's last bar, the turnaround that leads
// into the top of the loop either way.
#include "Instruments.h"
#include "Music.h"

namespace soundgen {

namespace {

// Each string fills one 16-step bar at its part's own token length: 16 tokens for the lead and the
// arp, 8 for the bass at two steps each, 4 for the pad at four. The intro is cut at its last bar
// line and the ringing heard after it belongs to the loop's last bar, so both must use the same
// strings.
const char* const kTurnaroundLead = "E5 - - - - - - - G#4 - B4 - D5 - E5 -";
const char* const kTurnaroundBass = "E1 E1 E2 E1 G#1 G#1 B1 D2";
const char* const kTurnaroundArp = "G#4 B4 E5 B4 G#4 B4 E5 B4 G#4 B4 E5 B4 G#4 B4 E5 B4";
const char* const kTurnaroundPad = "G#3+B3+E4 - - -";
const char* const kTurnaroundKick = "x...x...x...x.x.";
const char* const kTurnaroundSnare = "....x.....x.xxxx";
// The closed hat rests on steps 2, 6 and 10, counted from 0, where the open hat strikes. Both drop
// the last hit of their usual bar, which thins the cymbals under the snare's run on steps 12 to
// 15.
const char* const kTurnaroundClosedHat = "xo.oxo.oxo.oxo..";
const char* const kTurnaroundOpenHat = "..x...x...x.....";

// Intro and loop each start from a fresh copy, so instruments and levels match across the join and
// only the notes differ.
struct PlayParts {
    Part lead{.patch = SawLead(), .gate = 0.85, .gain = 1.8f, .send = 0.3f};
    Part bass{.patch = PluckBass(), .stepsPerToken = 2, .gate = 0.55, .gain = 0.8f};
    Part arp{.patch = ChipLead(), .gate = 0.4, .velocity = 0.5f, .gain = 0.5f, .send = 0.45f};
    Part pad{.patch = Pad(), .stepsPerToken = 4, .gate = 0.95, .send = 0.3f};
};

} // namespace

// With four steps to a beat, a step lasts 60 / 150 / 4 = 0.1 s.
Tempo PlayTempo() {
    Tempo tempo;
    tempo.bpm = 150.0;
    return tempo;
}

LoopedPiece PlayTheme() {
    const std::string am = "A1 A1 A2 A1 A1 A1 A2 A1";
    const std::string f = "F1 F1 F2 F1 F1 F1 F2 F1";
    const std::string g = "G1 G1 G2 G1 G1 G1 G2 G1";
    const std::string arpAm = "A4 C5 E5 C5 A4 C5 E5 C5 A4 C5 E5 C5 A4 C5 E5 C5";
    const std::string arpF = "A4 C5 F5 C5 A4 C5 F5 C5 A4 C5 F5 C5 A4 C5 F5 C5";
    const std::string arpG = "B4 D5 G5 D5 B4 D5 G5 D5 B4 D5 G5 D5 B4 D5 G5 D5";
    const std::string padAm = "A3+C4+E4 - - -";
    const std::string padF = "F3+A3+C4 - - -";
    const std::string padG = "G3+B3+D4 - - -";

    Section loop;
    loop.bars = 8;
    PlayParts parts;
    parts.lead.notes =
        JoinBars({"E5 - - E5 - - D5 - C5 - - - B4 - C5 -", "A4 - - - - - - - . . C5 - D5 - E5 -",
                  "F5 - - F5 - - E5 - C5 - - - A4 - C5 -", "D5 - - - - - - - . . B4 - C5 - D5 -",
                  "E5 - - E5 - - G5 - A5 - - - G5 - E5 -", "A5 - - - G5 - E5 - D5 - C5 - D5 - E5 -",
                  "F5 - - F5 - - E5 - D5 - - - C5 - D5 -", kTurnaroundLead});
    parts.bass.notes = JoinBars({am, am, f, g, am, am, f, kTurnaroundBass});
    parts.arp.notes = JoinBars({arpAm, arpAm, arpF, arpG, arpAm, arpAm, arpF, kTurnaroundArp});
    parts.pad.notes = JoinBars({padAm, padAm, padF, padG, padAm, padAm, padF, kTurnaroundPad});
    loop.parts = {parts.lead, parts.bass, parts.arp, parts.pad};
    // Seven bars of the beat plus the turnaround make the eight that RenderDrums checks for. The
    // crash counts 1 + 3 + 1 + 3 bars, so it falls on bars 1 and 5.
    loop.drums = {
        {Drum::Kick, RepeatBar("x...x...x...x...", 7) + "|" + kTurnaroundKick, 0.8f},
        {Drum::Snare, RepeatBar("....x.......x...", 7) + "|" + kTurnaroundSnare, 0.6f, 0.15f},
        {Drum::ClosedHat, RepeatBar("xo.oxo.oxo.oxo.o", 7) + "|" + kTurnaroundClosedHat, 0.4f},
        {Drum::OpenHat, RepeatBar("..x...x...x...x.", 7) + "|" + kTurnaroundOpenHat, 0.22f},
        {Drum::Crash,
         "X...............|" + RepeatBar("................", 3) + "|X..............." + "|" +
             RepeatBar("................", 3),
         0.35f, 0.2f},
    };

    // Two bars: the beat and the bass come in under a rising arpeggio, then
    // the turnaround.
    Section intro;
    intro.bars = 2;
    PlayParts introParts;
    // The lead's silent bar is written out as 16 rests because ParseNotes rejects a part whose
    // steps do not fill the section.
    introParts.lead.notes = JoinBars({". . . . . . . . . . . . . . . .", kTurnaroundLead});
    introParts.bass.notes = JoinBars({am, kTurnaroundBass});
    introParts.arp.notes = JoinBars({arpAm, kTurnaroundArp});
    introParts.pad.notes = JoinBars({padAm, kTurnaroundPad});
    intro.parts = {introParts.lead, introParts.bass, introParts.arp, introParts.pad};
    // The std::string is needed because + cannot join two C strings.
    intro.drums = {
        {Drum::Kick, std::string("x...x...x...x...|") + kTurnaroundKick, 0.8f},
        {Drum::Snare, std::string("............x.x.|") + kTurnaroundSnare, 0.6f, 0.15f},
        {Drum::ClosedHat, std::string("xo.oxo.oxo.oxo.o|") + kTurnaroundClosedHat, 0.4f},
        {Drum::OpenHat, std::string("..x...x...x...x.|") + kTurnaroundOpenHat, 0.22f},
        {Drum::Crash, "X...............|................", 0.35f, 0.2f},
    };

    MixSettings mix;
    mix.room = {.roomSize = 0.4, .damping = 0.6, .wet = 0.2f};
    // Three steps, 0.3 s at four steps to a beat, so the echoes land on the step grid and follow
    // the tempo if it changes.
    mix.echoSeconds = PlayTempo().StepSeconds() * 3.0;
    mix.echoFeedback = 0.3f;
    mix.echoMix = 0.3f;
    return RenderLoopedPiece(PlayTempo(), &intro, loop, mix);
}

} // namespace soundgen
