#pragma once
// Plain mono sample buffers at the game's one sample rate, and the small
// operations every recipe needs.
#include <cstddef>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// Whole frames in `seconds` (rounded to the nearest frame).
std::size_t Frames(double seconds);
double Seconds(std::size_t frames);

// The frequency of a MIDI note number (69 is A4 at 440 Hz).
double MidiToHz(double midi);

// Adds `src` times `gain` into `dst` from frame `offset`, growing `dst` when
// `src` reaches past its end.
void MixInto(Samples& dst, const Samples& src, std::size_t offset = 0, float gain = 1.0f);

void Scale(Samples& samples, float gain);
float Peak(const Samples& samples);
float Rms(const Samples& samples);

// Scales so that the largest sample is `peak`; silence stays silence.
void Normalise(Samples& samples, float peak);

// Linear fades over the first or last `seconds`.
void FadeIn(Samples& samples, double seconds);
void FadeOut(Samples& samples, double seconds);

// Drops the quiet start and end (below `threshold`), keeping `padSeconds`
// before the first and after the last loud sample.
void TrimSilence(Samples& samples, float threshold, double padSeconds);

// Reads `input` at positions 0, step, 2*step, ... with cubic interpolation:
// step 0.5 doubles the rate, step 1.1 plays it 10 % faster and higher.
Samples Resample(const Samples& input, double step);

// Folds everything past `period` back onto the start, so that the notes and
// tails that ring on past the end of a loop sound again at its beginning.
void WrapInto(Samples& samples, std::size_t period);

// Soft saturation that leaves small samples as they are and bends the peaks
// towards +-1.
void SoftLimit(Samples& samples, float knee);

} // namespace soundgen
