/*
 * Runs two recursive filters a sample at a time. Set recomputes coefficients only and leaves the
 * running state alone, so a sweep can retune mid-sound without a restart.
 */
#include "Filter.h"

#include "Sound.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

void StateVariableFilter::Set(double cutoffHz, double q) {
    // At the upper limit tan's argument is 0.45 pi, short of the pole at half pi, so g stays
    // finite.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(kPi * fc / kSampleRate);
    k_ = 1.0 / std::max(0.1, q);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

StateVariableFilter::Output StateVariableFilter::Process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

void OnePole::Set(double cutoffHz) {
    const double fc = std::clamp(cutoffHz, 1.0, 0.45 * kSampleRate);
    a_ = 1.0 - std::exp(-2.0 * kPi * fc / kSampleRate);
}

float OnePole::Low(float x) {
    state_ += a_ * (x - state_);
    return static_cast<float>(state_);
}

} // namespace soundgen
