#pragma once
// Filters that may be retuned on every sample.

namespace soundgen {

// The topology-preserving state-variable filter: low-, band- and high-pass
// outputs of one resonant 12 dB/octave stage.
class StateVariableFilter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    StateVariableFilter(double cutoffHz = 1000.0, double q = 0.707) { Set(cutoffHz, q); }

    // Cutoff is kept below the Nyquist frequency; q of 0.5 is soft, 10 rings.
    void Set(double cutoffHz, double q);
    Output Process(float x);

private:
    double k_ = 1.4;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// A one-pole (6 dB/octave) low-pass; High() is what the low-pass takes away.
class OnePole {
public:
    explicit OnePole(double cutoffHz = 1000.0) { Set(cutoffHz); }
    void Set(double cutoffHz);
    float Low(float x);
    float High(float x) { return x - Low(x); }

private:
    double a_ = 0.0;
    double state_ = 0.0;
};

} // namespace soundgen
