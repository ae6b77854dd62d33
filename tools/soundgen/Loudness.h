#pragma once
// How loud a sound is to a listener: K-weighted loudness in LUFS, as
// loudness meters measure it, over 400 ms blocks 100 ms apart.
#include "Sound.h"

#include <array>
#include <vector>

namespace soundgen {

// One second-order filter section, direct form I.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Step(double x);
};

// The K-weighting, sample by sample at `rate`: a high shelf of about +4 dB
// from 1.7 kHz, then a high-pass at 38 Hz; Square gives the weighted
// sample squared.
class KWeighting {
public:
    explicit KWeighting(int rate = kSampleRate);
    double Square(float sample);

private:
    Biquad shelf_;
    Biquad highPass_;
};

// The gated loudness of 400 ms blocks' weighted mean squares: the mean of
// the blocks above -70 LUFS and above 10 LU under their own mean.
double GatedLufs(const std::vector<double>& blockPowers);

// A level too quiet to measure.
constexpr double kSilentLufs = -200.0;

// Integrated loudness: the mean of the blocks above -70 LUFS and above 10 LU
// under their own mean (a piece of music as a whole).
double IntegratedLufs(const Samples& samples);
// The loudest block (a sound effect at its loudest); a sound shorter than a
// block is one block as long as it is.
double MaxMomentaryLufs(const Samples& samples);

} // namespace soundgen
