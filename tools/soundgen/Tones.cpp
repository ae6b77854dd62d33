/*
 * Renders gliding tones and swept noise frame by frame, and gives a mixed effect its final level
 * and ending. Both renderers take the time from the frame index, the frequency from Glide times
 * Wobble and the loudness from Level, then fade the tail. FinishEffect is for after the mixing, as
 * it trims and rescales the whole buffer.
 */
#include "Tones.h"

#include "Envelope.h"
#include "Filter.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Equal times give equal pitch ratios: halfway from 500 to 1500 Hz is about 866 Hz, not 1000. Both
// frequencies must be above 0.
double Glide(double fromHz, double toHz, double t, double glideSeconds) {
    const double x = glideSeconds > 0.0 ? std::min(1.0, t / glideSeconds) : 1.0;
    return fromHz * std::pow(toHz / fromHz, x);
}

// The decay counts from t = 0, not from the end of the attack, so both act while the sound is
// still rising.
double Level(double t, double attack, double decay) {
    const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    return rise * Decay(t, decay);
}

// A factor around 1: a depth of 12 semitones swings it between 0.5 and 2.
double Wobble(double t, double hz, double semitones) {
    if (hz <= 0.0 || semitones == 0.0)
        return 1.0;
    return std::pow(2.0, semitones * std::sin(2.0 * kPi * hz * t) / 12.0);
}

} // namespace

Samples RenderSweep(const Sweep& sweep) {
    Samples out(Frames(sweep.seconds));
    Oscillator osc(sweep.wave);
    // Without a cutoff the filter is still built, at 1000 Hz, but the loop does not run it.
    StateVariableFilter filter(sweep.cutoffHz > 0.0 ? sweep.cutoffHz : 1000.0, 0.707);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double hz = Glide(sweep.fromHz, sweep.toHz, t, sweep.glideSeconds) *
                          Wobble(t, sweep.vibratoHz, sweep.vibratoSemitones);
        float value = osc.Next(hz);
        if (sweep.cutoffHz > 0.0)
            value = filter.Process(value).low;
        out[i] = value * static_cast<float>(Level(t, sweep.attack, sweep.decay)) * sweep.gain;
    }
    // Sounds under 0.1 s fade over a fifth of their length, so 0.07 s gets 14 ms.
    FadeOut(out, std::min(0.02, 0.2 * sweep.seconds));
    return out;
}

Samples RenderNoiseSweep(const NoiseSweep& sweep) {
    Samples out(Frames(sweep.seconds));
    Noise noise(sweep.seed);
    StateVariableFilter filter(sweep.fromHz, sweep.q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // Retuning every eighth frame, about 5500 times a second, saves the powers and sines on
        // the others.
        if (i % 8 == 0)
            filter.Set(Glide(sweep.fromHz, sweep.toHz, t, sweep.glideSeconds) *
                           Wobble(t, sweep.wobbleHz, sweep.wobbleSemitones),
                       sweep.q);
        const auto o = filter.Process(noise.Next());
        const float value = sweep.filter == NoiseFilter::Low    ? o.low
                            : sweep.filter == NoiseFilter::Band ? o.band
                                                                : o.high;
        out[i] = value * static_cast<float>(Level(t, sweep.attack, sweep.decay)) * sweep.gain;
    }
    FadeOut(out, std::min(0.02, 0.2 * sweep.seconds));
    return out;
}

Samples Reversed(Samples samples) {
    std::reverse(samples.begin(), samples.end());
    return samples;
}

} // namespace soundgen

namespace soundgen {

// The first Normalise makes the trim threshold relative to the sound's own peak. The fade can
// lower that peak, so the level asked for is set last. A silent buffer comes out empty.
void FinishEffect(Samples& samples, float peak) {
    Normalise(samples, 1.0f);
    TrimSilence(samples, 0.0015f, 0.015);
    FadeOut(samples, 0.03);
    Normalise(samples, peak);
}

} // namespace soundgen
