/*
 * Measures loudness in the manner of ITU-R BS.1770. Samples pass through the K-weighting filters
 * and are squared, the squares are averaged over 400 ms blocks starting 100 ms apart, and the
 * blocks give either a gated mean or the loudest one. Blocks stay as plain powers until the end,
 * since averages must be taken before the logarithm.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundgen {

namespace {

std::vector<double> WeightedSquares(const Samples& samples) {
    KWeighting weighting;
    std::vector<double> squares;
    squares.reserve(samples.size());
    for (float s : samples)
        squares.push_back(weighting.Square(s));
    return squares;
}

std::vector<double> BlockPowers(const Samples& samples) {
    const std::vector<double> squares = WeightedSquares(samples);
    const std::size_t block = Frames(0.4);
    const std::size_t hop = Frames(0.1);
    std::vector<double> powers;
    if (squares.empty())
        return powers;
    // A clip no longer than one block is averaged over its own length, so short effects still get
    // a reading.
    if (squares.size() <= block) {
        double sum = 0.0;
        for (double square : squares)
            sum += square;
        powers.push_back(sum / static_cast<double>(squares.size()));
        return powers;
    }
    // Samples past the last whole block are left out.
    for (std::size_t at = 0; at + block <= squares.size(); at += hop) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + block; ++i)
            sum += squares[i];
        powers.push_back(sum / static_cast<double>(block));
    }
    return powers;
}

double Lufs(double power) {
    return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : kSilentLufs;
}

} // namespace

double Biquad::Step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

KWeighting::KWeighting(int rate) {
    {
        const double k = std::tan(kPi * 1681.974450955533 / rate);
        const double q = 0.7071752369554196;
        const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        shelf_ = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                  (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                  (1.0 - k / q + k * k) / a0};
    }
    {
        const double k = std::tan(kPi * 38.13547087602444 / rate);
        const double q = 0.5003270373238773;
        const double a0 = 1.0 + k / q + k * k;
        // The numerator is left undivided by a0, as in the standard's own coefficients.
        highPass_ = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
}

// Call once per sample, in order: both filters carry state.
double KWeighting::Square(float sample) {
    const double y = highPass_.Step(shelf_.Step(sample));
    return y * y;
}

double IntegratedLufs(const Samples& samples) {
    return GatedLufs(BlockPowers(samples));
}

double GatedLufs(const std::vector<double>& powers) {
    const auto meanAbove = [&](double gate) {
        double sum = 0.0;
        std::size_t count = 0;
        for (double power : powers)
            if (Lufs(power) > gate) {
                sum += power;
                ++count;
            }
        return count > 0 ? sum / static_cast<double>(count) : 0.0;
    };
    // Two gates: blocks above -70 LUFS set a mean, and only blocks less than 10 LU below it count.
    // Powers 0.1 and 0.001 average to -13.7 LUFS, so the second, at -30.7, is dropped and the
    // result is -10.7.
    const double absolute = meanAbove(-70.0);
    return absolute > 0.0 ? Lufs(meanAbove(Lufs(absolute) - 10.0)) : kSilentLufs;
}

double MaxMomentaryLufs(const Samples& samples) {
    const std::vector<double> powers = BlockPowers(samples);
    return powers.empty() ? kSilentLufs : Lufs(*std::max_element(powers.begin(), powers.end()));
}

} // namespace soundgen
