/*
 * Describes each instrument as a Patch returned by value. A function starts from the default Patch
 * and overrides some fields, so the rest follow the defaults, and a change there is heard in the
 * instruments that leave them alone. Nothing is shared between calls, and a caller may alter its
 * copy freely.
 */
#include "Instruments.h"

namespace soundgen {

Patch BouncyLead() {
    Patch p;
    p.wave = Wave::Pulse;
    p.pulseWidth = 0.3;
    p.wave2 = Wave::Triangle;
    p.semitones2 = 12.0;
    p.mix2 = 0.2f;
    // Attack, decay and release are in seconds, with the sustain level third.
    p.amp = {0.004, 0.12, 0.55, 0.05};
    p.cutoffHz = 2600.0;
    p.cutoffEnvHz = 3000.0;
    p.cutoffDecay = 0.08;
    p.vibratoHz = 5.5;
    p.vibratoCents = 18.0;
    p.vibratoDelay = 0.18;
    p.gain = 0.55f;
    return p;
}

Patch ChipLead() {
    Patch p;
    p.wave = Wave::Pulse;
    p.pulseWidth = 0.125;
    p.amp = {0.002, 0.06, 0.45, 0.03};
    p.cutoffHz = 6000.0;
    p.gain = 0.45f;
    return p;
}

Patch SawLead() {
    Patch p;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Saw;
    // A second saw 9 cents sharp beats slowly against the first: at 440 Hz the two lie about 2.3
    // Hz apart.
    p.semitones2 = 0.09;
    p.mix2 = 0.5f;
    p.amp = {0.006, 0.2, 0.6, 0.06};
    p.cutoffHz = 1600.0;
    p.cutoffEnvHz = 2800.0;
    p.cutoffDecay = 0.12;
    p.resonance = 1.4;
    p.vibratoHz = 6.0;
    p.vibratoCents = 12.0;
    p.vibratoDelay = 0.25;
    p.gain = 0.45f;
    return p;
}

Patch ZibLead() {
    Patch p;
    p.wave = Wave::Pulse;
    p.pulseWidth = 0.25;
    p.wave2 = Wave::Square;
    p.semitones2 = 7.0;
    p.mix2 = 0.25f;
    p.amp = {0.002, 0.05, 0.35, 0.03};
    p.cutoffHz = 2200.0;
    p.cutoffEnvHz = 5000.0;
    p.cutoffDecay = 0.05;
    p.resonance = 2.5;
    p.slideSemitones = -7.0;
    p.slideSeconds = 0.035;
    p.gain = 0.45f;
    return p;
}

Patch PluckBass() {
    Patch p;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Sine;
    p.semitones2 = -12.0;
    p.mix2 = 0.45f;
    p.amp = {0.003, 0.18, 0.5, 0.04};
    p.cutoffHz = 380.0;
    p.cutoffEnvHz = 1800.0;
    p.cutoffDecay = 0.06;
    p.resonance = 1.2;
    p.gain = 0.9f;
    return p;
}

Patch SubBass() {
    Patch p;
    p.wave = Wave::Square;
    p.wave2 = Wave::Sine;
    p.semitones2 = 0.0;
    p.mix2 = 0.6f;
    p.amp = {0.004, 0.25, 0.7, 0.05};
    p.cutoffHz = 500.0;
    p.cutoffEnvHz = 900.0;
    p.cutoffDecay = 0.08;
    p.gain = 0.85f;
    return p;
}

Patch Marimba() {
    Patch p;
    // A whole-number ratio puts the sidebands on harmonics of the note, such as 3 and 5 times it.
    p.fmRatio = 4.0;
    p.fmIndex = 1.6;
    p.fmDecay = 0.025;
    // With no sustain the note dies away even while held.
    p.amp = {0.001, 0.18, 0.0, 0.05};
    p.gain = 0.5f;
    return p;
}

// Also played by the sound effects, as the twinkle and the sparkles, so a change here reaches
// beyond the music.
Patch Bell() {
    Patch p;
    // The sidebands fall between the harmonics, at 2.5 and 4.5 times the note, which gives the
    // clang of metal.
    p.fmRatio = 3.5;
    p.fmIndex = 1.8;
    p.fmDecay = 0.3;
    p.amp = {0.002, 0.45, 0.0, 0.2};
    // The highest sidebands only hiss.
    p.cutoffHz = 7000.0;
    p.gain = 0.4f;
    return p;
}

Patch Pad() {
    Patch p;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Saw;
    p.semitones2 = 0.12;
    p.mix2 = 0.5f;
    p.amp = {0.12, 0.6, 0.75, 0.25};
    p.cutoffHz = 1200.0;
    p.vibratoHz = 4.0;
    p.vibratoCents = 6.0;
    p.vibratoDelay = 0.0;
    // The lowest gain of the patches: the notes of a held chord add up.
    p.gain = 0.16f;
    return p;
}

Patch Brass() {
    Patch p;
    p.wave = Wave::Saw;
    p.wave2 = Wave::Saw;
    p.semitones2 = 0.1;
    p.mix2 = 0.5f;
    p.amp = {0.025, 0.3, 0.75, 0.12};
    p.cutoffHz = 900.0;
    p.cutoffEnvHz = 2600.0;
    p.cutoffDecay = 0.15;
    p.vibratoHz = 5.0;
    p.vibratoCents = 14.0;
    p.vibratoDelay = 0.3;
    p.slideSemitones = -1.0;
    p.slideSeconds = 0.04;
    p.gain = 0.4f;
    return p;
}

Patch Stab() {
    Patch p;
    p.wave = Wave::Square;
    p.wave2 = Wave::Saw;
    p.semitones2 = 12.0;
    p.mix2 = 0.3f;
    p.amp = {0.002, 0.07, 0.2, 0.04};
    p.cutoffHz = 1500.0;
    p.cutoffEnvHz = 2500.0;
    p.cutoffDecay = 0.04;
    p.gain = 0.22f;
    return p;
}

} // namespace soundgen
