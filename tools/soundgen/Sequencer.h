#pragma once
// A tiny sequencer. A piece is written as text, one string a part, one token
// a step of a 16th-note grid (or of a coarser grid, see Part):
//
//   "C5"        a note (sharps "C#5", flats "Eb5"); "C4+E4+G4" a chord
//   "-"         the note before goes on sounding
//   "."         rest
//   "|"         a bar line: checked, so a bar with a step too many or too
//               few is an error that names the part
//
// Drum parts are one character a step: 'X' accent, 'x' hit, 'o' ghost,
// '.' nothing, '|' a bar line.
#include "Drums.h"
#include "Effects.h"
#include "Patch.h"
#include "Sound.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace soundgen {

struct Tempo {
    double bpm = 120.0;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    // How late each off-beat eighth comes, in steps: 0 is straight, 0.67 a
    // triplet shuffle.
    double swing = 0.0;

    int StepsPerBar() const { return beatsPerBar * stepsPerBeat; }
    double StepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
    double BarSeconds() const { return StepSeconds() * StepsPerBar(); }
    // Where a step starts, in seconds, with the swing.
    double StepTime(int step) const;
};

struct Part {
    Patch patch;
    std::string notes{};
    int stepsPerToken = 1; // 2: one token an eighth, 4: a quarter
    double gate = 0.9;     // how much of its written length a note is held
    float velocity = 0.85f;
    float gain = 1.0f;
    float send = 0.0f; // how much goes to the echo and the room
};

struct DrumPart {
    Drum drum = Drum::Kick;
    std::string hits{};
    float gain = 1.0f;
    float send = 0.0f;
};

struct Section {
    int bars = 0;
    std::vector<Part> parts;
    std::vector<DrumPart> drums;
};

struct MixSettings {
    ReverbSettings room;
    double echoSeconds = 0.0;
    float echoFeedback = 0.3f;
    float echoMix = 0.0f;
    float peak = 0.89f;
};

struct NoteEvent {
    int step = 0;
    int steps = 1;
    int midi = 60;
};

// The notes of a part's text; throws std::runtime_error naming `what` when a
// token is not understood or a bar is not whole.
std::vector<NoteEvent> ParseNotes(const std::string& notes, int stepsPerToken, int stepsPerBar,
                                  int bars, const std::string& what);

// Bars of text joined with bar lines, and one bar written `times` times.
std::string JoinBars(std::initializer_list<std::string> bars);
std::string RepeatBar(const std::string& bar, int times);

// A MIDI note number from a name such as "C4" (60), "F#3", "Bb2".
int ParseNoteName(const std::string& name, const std::string& what);

struct LoopedPiece {
    Samples intro; // empty without an intro
    Samples loop;
};

// A loop whose end runs on into its start, and an intro (may be null) whose
// end runs on into the loop's start. Both share one master gain.
LoopedPiece RenderLoopedPiece(const Tempo& tempo, const Section* intro, const Section& loop,
                              const MixSettings& mix);

// A piece played once, with `tailSeconds` for its last notes to ring out.
Samples RenderOneShot(const Tempo& tempo, const Section& section, const MixSettings& mix,
                      double tailSeconds);

} // namespace soundgen
