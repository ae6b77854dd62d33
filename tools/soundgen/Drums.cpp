/*
 * Renders single drum hits from two main building blocks: Thump, a sine that drops in pitch, and
 * FilteredNoise, noise through one filter that dies away. Square waves add the metal of the hats,
 * the crash and the cowbell. RenderDrum picks the drum and then finishes every hit in the same
 * way, with short fades and the velocity. Velocity is a plain gain on the finished hit, so a soft
 * hit has the same tone as a hard one.
 */
#include "Drums.h"

#include "Effects.h"
#include "Envelope.h"
#include "Filter.h"
#include "Noise.h"
#include "Oscillator.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// A sine whose pitch falls from `startHz` to `endHz` (time constant
// `sweep`), with an amplitude decay `tau`.
Samples Thump(double seconds, double startHz, double endHz, double sweep, double tau) {
    Samples out(Frames(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double hz = endHz + (startHz - endHz) * Decay(t, sweep);
        // The phase is summed in turns, sample by sample, because the pitch keeps changing; hz * t
        // would give a wrong sweep. In the kick, the pitch has dropped from 160 Hz to about 48 +
        // 112 / e = 89 Hz after 0.035 s.
        phase += hz / kSampleRate;
        out[i] = SineTurns(phase) * static_cast<float>(Decay(t, tau));
    }
    return out;
}

// Noise through a state-variable filter, with an amplitude decay `tau`.
enum class Band { Low, Band, High };
Samples FilteredNoise(double seconds, Band band, double hz, double q, double tau,
                      std::uint32_t seed) {
    Samples out(Frames(seconds));
    Noise noise(seed);
    StateVariableFilter filter(hz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The filter hears noise at full strength and the decay is applied to its output, so the
        // filter's own ringing fades too.
        const auto o = filter.Process(noise.Next());
        const float value = band == Band::Low ? o.low : band == Band::Band ? o.band : o.high;
        out[i] = value * static_cast<float>(Decay(Seconds(i), tau));
    }
    return out;
}

Samples Kick(std::uint32_t seed) {
    Samples out = Thump(0.45, 160.0, 48.0, 0.035, 0.16);
    // The beater's click.
    const Samples click = FilteredNoise(0.01, Band::Band, 3000.0, 0.8, 0.002, seed);
    MixInto(out, click, 0, 0.5f);
    // Limited after the mix, since click and thump overlap in the first 10 ms and their peaks can
    // add up.
    SoftLimit(out, 0.8f);
    return out;
}

Samples Snare(std::uint32_t seed) {
    Samples out = Thump(0.2, 330.0, 185.0, 0.02, 0.05);
    Scale(out, 0.55f);
    MixInto(out, FilteredNoise(0.25, Band::High, 1500.0, 0.7, 0.065, seed), 0, 0.8f);
    // A different seed gives this layer noise of its own; with the same one, both layers would be
    // filtered copies of one signal.
    MixInto(out, FilteredNoise(0.25, Band::Band, 4500.0, 0.8, 0.09, seed + 1), 0, 0.5f);
    return out;
}

Samples Hat(double tau, double seconds, std::uint32_t seed) {
    Samples out = FilteredNoise(seconds, Band::High, 7500.0, 0.9, tau, seed);
    // A metallic ring from six square waves at inharmonic ratios.
    const double ratios[] = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
    // The six fundamentals run from 800 to 3284 Hz, all below the 7000 Hz high-pass, so what
    // remains of them is mainly their upper harmonics. Dividing by 6 keeps the sum within the
    // range of one wave.
    Samples metal(out.size(), 0.0f);
    for (double ratio : ratios) {
        Oscillator osc(Wave::Square);
        for (std::size_t i = 0; i < metal.size(); ++i)
            metal[i] += osc.Next(400.0 * ratio) / 6.0f;
    }
    HighPass(metal, 7000.0);
    for (std::size_t i = 0; i < metal.size(); ++i)
        out[i] += metal[i] * 0.6f * static_cast<float>(Decay(Seconds(i), tau));
    return out;
}

Samples Clap(std::uint32_t seed) {
    Samples out(Frames(0.3), 0.0f);
    Noise noise(seed);
    StateVariableFilter filter(1200.0, 1.2);
    // Three quick claps and the room after them.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // The remainder restarts the decay at 0, 11 and 22 ms, and the limit of 33 ms stops it
        // after the third clap.
        const double burst = std::fmod(t, 0.011);
        double env = t < 0.033 ? Decay(burst, 0.003) : 0.0;
        // The room starts with the third clap. Before that, t - 0.022 is negative and Decay would
        // exceed 1, so the last factor holds it at zero.
        env += 0.7 * Decay(t - 0.022, 0.07) * (t > 0.022 ? 1.0 : 0.0);
        out[i] = filter.Process(noise.Next()).band * static_cast<float>(env) * 1.6f;
    }
    return out;
}

Samples Crash(std::uint32_t seed) {
    // The crash is a hat with a very long decay. At 1.8 s it still has e^(-1.8 / 0.55), about 4%,
    // of its strength, hence the long fade at the end.
    Samples out = Hat(0.55, 1.8, seed);
    MixInto(out, FilteredNoise(1.8, Band::Band, 5000.0, 0.5, 0.4, seed + 7), 0, 0.5f);
    FadeOut(out, 0.3);
    return out;
}

Samples Tom(double hz) {
    // The pitch falls to the note from 1.6 times above: a 110 Hz tom starts at 176 Hz.
    Samples out = Thump(0.35, hz * 1.6, hz, 0.04, 0.11);
    return out;
}

Samples Woodblock() {
    Samples out = Thump(0.12, 1250.0, 1050.0, 0.01, 0.018);
    MixInto(out, Thump(0.12, 2600.0, 2500.0, 0.01, 0.008), 0, 0.3f);
    return out;
}

Samples Cowbell() {
    Samples out(Frames(0.3), 0.0f);
    Oscillator low(Wave::Square);
    Oscillator high(Wave::Square);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // Two decays that add up to 1 at the start: a short one for the knock and a long one for
        // the ring.
        out[i] = (low.Next(545.0) + high.Next(815.0)) * 0.3f *
                 static_cast<float>(0.6 * Decay(t, 0.02) + 0.4 * Decay(t, 0.12));
    }
    StateVariableFilter band(900.0, 2.0);
    for (float& s : out)
        s = band.Process(s).band * 1.5f;
    return out;
}

} // namespace

Samples RenderDrum(Drum drum, float velocity, std::uint32_t seed) {
    Samples out;
    switch (drum) {
    case Drum::Kick: out = Kick(seed); break;
    case Drum::Snare: out = Snare(seed); break;
    case Drum::ClosedHat: out = Hat(0.025, 0.12, seed); break;
    case Drum::OpenHat: out = Hat(0.09, 0.35, seed); break;
    case Drum::Clap: out = Clap(seed); break;
    case Drum::Crash: out = Crash(seed); break;
    case Drum::LowTom: out = Tom(110.0); break;
    case Drum::HighTom: out = Tom(175.0); break;
    case Drum::Woodblock: out = Woodblock(); break;
    case Drum::Cowbell: out = Cowbell(); break;
    case Drum::Shaker:
        out = FilteredNoise(0.08, Band::Band, 9000.0, 0.6, 0.012, seed);
        // A slower swell than the common one below, which softens the shaker's attack.
        FadeIn(out, 0.006);
        break;
    }
    // No hit starts or stops with a click: the noise swells in over a
    // millisecond, and every tail fades to nothing.
    FadeIn(out, 0.001);
    // A quarter of the hit, at most 50 ms: the 0.08 s shaker fades over 20 ms, while hits of 0.2 s
    // or more get the full 50.
    FadeOut(out, std::min(0.05, 0.25 * Seconds(out.size())));
    Scale(out, velocity);
    return out;
}

} // namespace soundgen
