/*
 * The arithmetic on mono float buffers that the rendering code builds on. Resample returns a new
 * buffer, while the other operations that alter sound work in place. The fades and the trimming
 * turn seconds into frame counts through Frames, so they round alike. Mixing and folding add
 * samples without limiting them, so a sum may pass 1 until a caller scales it or bends it down.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

std::size_t Frames(double seconds) {
    // Negative times count as 0, which keeps the cast to an unsigned size from wrapping. 0.07 s
    // gives 3087 frames.
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

double Seconds(std::size_t frames) {
    return static_cast<double>(frames) / kSampleRate;
}

double MidiToHz(double midi) {
    // Twelve semitones double the frequency: note 84 is 15 above 69, so it gives 440 * 2^1.25,
    // about 1046.5 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

void MixInto(Samples& dst, const Samples& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size())
        dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += src[i] * gain;
}

void Scale(Samples& samples, float gain) {
    for (float& s : samples)
        s *= gain;
}

float Peak(const Samples& samples) {
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float Rms(const Samples& samples) {
    if (samples.empty())
        return 0.0f;
    // Summed in double so that small squares are not lost against a long buffer's total.
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Normalise(Samples& samples, float peak) {
    const float current = Peak(samples);
    if (current > 0.0f)
        Scale(samples, peak / current);
}

void FadeIn(Samples& samples, double seconds) {
    const std::size_t n = std::min(Frames(seconds), samples.size());
    // The gain runs from 0 to (n - 1) / n, so the frame after the fade is the first at full level.
    for (std::size_t i = 0; i < n; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Samples& samples, double seconds) {
    const std::size_t n = std::min(Frames(seconds), samples.size());
    const std::size_t start = samples.size() - n;
    // The gain ends at 1 / n, not at 0: four frames get 1, 0.75, 0.5 and 0.25.
    for (std::size_t i = 0; i < n; ++i)
        samples[start + i] *= static_cast<float>(n - i) / static_cast<float>(n);
}

void TrimSilence(Samples& samples, float threshold, double padSeconds) {
    // Starts past the last index, so a value still there after the loop means that nothing reached
    // the threshold.
    std::size_t first = samples.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) >= threshold) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first == samples.size()) {
        samples.clear();
        return;
    }
    const std::size_t pad = Frames(padSeconds);
    // Compared before subtracting because the sizes are unsigned: first 100 with pad 300 must give
    // 0, not a huge number.
    const std::size_t begin = first > pad ? first - pad : 0;
    const std::size_t end = std::min(samples.size(), last + pad + 1);
    samples = Samples(samples.begin() + static_cast<std::ptrdiff_t>(begin),
                      samples.begin() + static_cast<std::ptrdiff_t>(end));
}

Samples Resample(const Samples& input, double step) {
    Samples output;
    // A step of 0 or less would keep the loop below from ever reaching the end.
    if (input.empty() || step <= 0.0)
        return output;
    const auto at = [&](std::ptrdiff_t i) {
        if (i < 0 || i >= static_cast<std::ptrdiff_t>(input.size()))
            return 0.0f;
        return input[static_cast<std::size_t>(i)];
    };
    const double length = static_cast<double>(input.size());
    output.reserve(static_cast<std::size_t>(length / step) + 1);
    for (double position = 0.0; position < length; position += step) {
        const auto i = static_cast<std::ptrdiff_t>(position);
        // At t = 0 the cubic gives exactly y1, so a step of 1 copies the input.
        const auto t = static_cast<float>(position - static_cast<double>(i));
        const float y0 = at(i - 1), y1 = at(i), y2 = at(i + 1), y3 = at(i + 2);
        // Catmull-Rom through the four neighbours.
        const float a = -0.5f * y0 + 1.5f * y1 - 1.5f * y2 + 0.5f * y3;
        const float b = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
        const float c = -0.5f * y0 + 0.5f * y2;
        output.push_back(((a * t + b) * t + c) * t + y1);
    }
    return output;
}

void WrapInto(Samples& samples, std::size_t period) {
    if (period == 0)
        return;
    if (samples.size() < period)
        samples.resize(period, 0.0f);
    // A tail longer than the period folds more than once: with period 4, frames 5 and 9 both land
    // on frame 1.
    for (std::size_t i = period; i < samples.size(); ++i)
        samples[i % period] += samples[i];
    samples.resize(period);
}

void SoftLimit(Samples& samples, float knee) {
    const float room = 1.0f - knee;
    for (float& s : samples) {
        const float magnitude = std::fabs(s);
        if (magnitude <= knee)
            continue;
        // With knee 0.8 a sample of 1.2 is 2 rooms over, and tanh(2) = 0.964 bends it to about
        // 0.993. The curve leaves the knee with slope 1, so there is no corner.
        const float over = (magnitude - knee) / room;
        const float bent = knee + room * std::tanh(over);
        s = s < 0.0f ? -bent : bent;
    }
}

} // namespace soundgen
