#pragma once
// Building blocks of the sound effects: gliding tones and swept noise.
#include "Oscillator.h"
#include "Sound.h"

#include <cstdint>

namespace soundgen {

// A tone that glides from `fromHz` to `toHz` (evenly in pitch) over
// `glideSeconds`, then holds; it swells in over `attack` and falls away with
// the time constant `decay`. Vibrato wobbles the pitch.
struct Sweep {
    Wave wave = Wave::Sine;
    double fromHz = 440.0;
    double toHz = 440.0;
    double seconds = 0.2;
    double glideSeconds = 0.2;
    double attack = 0.002;
    double decay = 0.1;
    double vibratoHz = 0.0;
    double vibratoSemitones = 0.0;
    double cutoffHz = 0.0; // a low-pass when above 0
    float gain = 1.0f;
};
Samples RenderSweep(const Sweep& sweep);

enum class NoiseFilter { Low, Band, High };

// Noise through a resonant filter whose frequency glides like a Sweep's.
struct NoiseSweep {
    NoiseFilter filter = NoiseFilter::Band;
    double fromHz = 1000.0;
    double toHz = 1000.0;
    double q = 1.0;
    double seconds = 0.2;
    double glideSeconds = 0.2;
    double attack = 0.002;
    double decay = 0.1;
    double wobbleHz = 0.0;
    double wobbleSemitones = 0.0;
    float gain = 1.0f;
    std::uint32_t seed = 1;
};
Samples RenderNoiseSweep(const NoiseSweep& sweep);

// Reverses a sound in time (a swell that stops short).
Samples Reversed(Samples samples);

} // namespace soundgen

namespace soundgen {

// The last touch on every sound effect: peak at `peak`, the silent end cut
// off, and a short fade so that nothing ends with a click.
void FinishEffect(Samples& samples, float peak);

} // namespace soundgen
