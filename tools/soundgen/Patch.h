#pragma once
// Instrument patches: plain data describing a synthesised instrument, and the
// one function that plays a note with one.
#include "Envelope.h"
#include "Oscillator.h"
#include "Sound.h"

namespace soundgen {

struct Patch {
    // Two oscillators: the second is `semitones2` away and mixed at `mix2`.
    Wave wave = Wave::Square;
    double pulseWidth = 0.5;
    Wave wave2 = Wave::Sine;
    double pulseWidth2 = 0.5;
    double semitones2 = 0.0;
    float mix2 = 0.0f;
    // Frequency modulation of a sine (used instead of `wave` when the index
    // is above 0): a bell or a marimba.
    double fmRatio = 0.0;
    double fmIndex = 0.0;
    double fmDecay = 0.3;
    Adsr amp;
    // A resonant low-pass whose cutoff opens by `cutoffEnvHz` at the start of
    // each note and falls back with `cutoffDecay`.
    double cutoffHz = 18000.0;
    double cutoffEnvHz = 0.0;
    double cutoffDecay = 0.2;
    double resonance = 0.707;
    // Vibrato after a delay.
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double vibratoDelay = 0.15;
    // Each note bends in from `slideSemitones` away over `slideSeconds`.
    double slideSemitones = 0.0;
    double slideSeconds = 0.0;
    float gain = 1.0f;
};

// One note: `heldSeconds` of key-down, then the release. Velocity 0..1.
Samples RenderNote(const Patch& patch, double midi, double heldSeconds, float velocity);

} // namespace soundgen
