#pragma once
// Band-limited oscillators (PolyBLEP edges on the saw, square and pulse).
// The phase carries on from sample to sample, so the pitch may glide.

namespace soundgen {

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

class Oscillator {
public:
    explicit Oscillator(Wave wave, double pulseWidth = 0.5, double phase = 0.0);

    // The next sample, in [-1, 1], at `hz`.
    float Next(double hz);

    // Phase in [0, 1).
    double Phase() const { return phase_; }

private:
    Wave wave_;
    double width_;
    double phase_;
};

// The sine of a phase measured in turns.
float SineTurns(double turns);

} // namespace soundgen
