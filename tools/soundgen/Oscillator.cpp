/*
 * Produces waveforms one sample at a time from a phase counted in turns. Next reads the wave at
 * the current phase, rounds off its jumps with Blep, then moves the phase on by hz / kSampleRate,
 * so a change of pitch never breaks the wave.
 */
#include "Oscillator.h"

#include "Sound.h"

#include <cmath>

namespace soundgen {

namespace {

// The PolyBLEP correction around a step at phase 0 (dt: phase per sample).
double Blep(double t, double dt) {
    // Just after the step the correction runs from -1 to 0, and just before it from 0 to 1. Added
    // to a jump from -1 to 1, it makes the value at phase 0 exactly 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Works for negative phases too: -0.25 becomes 0.75.
double Wrap(double phase) {
    return phase - std::floor(phase);
}

} // namespace

float SineTurns(double turns) {
    return static_cast<float>(std::sin(2.0 * kPi * turns));
}

Oscillator::Oscillator(Wave wave, double pulseWidth, double phase)
    : wave_(wave), width_(wave == Wave::Square ? 0.5 : pulseWidth), phase_(Wrap(phase)) {}

float Oscillator::Next(double hz) {
    const double dt = std::fabs(hz) / kSampleRate;
    const double t = phase_;
    double value = 0.0;
    switch (wave_) {
    case Wave::Sine: value = std::sin(2.0 * kPi * t); break;
    case Wave::Triangle: value = 4.0 * std::fabs(t - 0.5) - 1.0; break;
    case Wave::Saw: value = 2.0 * t - 1.0 - Blep(t, dt); break;
    case Wave::Square:
    case Wave::Pulse:
        value = t < width_ ? 1.0 : -1.0;
        value += Blep(t, dt);
        // Shifting the phase by the width puts the falling edge at 0, where Blep expects it.
        value -= Blep(Wrap(t - width_), dt);
        // Keep a narrow pulse centred on zero.
        value -= 2.0 * width_ - 1.0;
        break;
    }
    phase_ = Wrap(phase_ + dt);
    return static_cast<float>(value);
}

} // namespace soundgen
