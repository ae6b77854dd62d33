/*
 * Decodes a sound file to one mono stream of floats and measures it in time and in frequency. A
 * clip comes in through ReadSound, and the measures only read it, keeping no state between them,
 * so they can run in any order. Stretches are half-open frame ranges cut to the clip's length,
 * which the level, step and spectrum measures index without a check of their own. A Spectrum does
 * its FFT work once, when it is built; questions about bands then only add up stored bins.
 */
#include "tools/SoundAnalysis.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>

namespace soundtest {

namespace {

// Fft needs a power of two. At 44100 Hz a bin is 44100 / 4096, about 10.8 Hz, wide.
constexpr std::size_t kFftSize = 4096;
constexpr double kPi = 3.14159265358979323846;

void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // j steps through the bit-reversed values of i by carrying from the top bit down: for n = 8 it
    // goes 4, 2, 6, 1, 5, 3, 7. Swapping only when i < j moves each pair once; a second swap would
    // undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * kPi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

} // namespace

std::string SoundFolder() {
    return BOPPLE_SOUND_DIR;
}

std::optional<Clip> ReadSound(const std::string& name) {
    for (const char* extension : {".ogg", ".wav"}) {
        const std::filesystem::path path =
            std::filesystem::path(SoundFolder()) / (name + extension);
        if (!std::filesystem::exists(path))
            continue;
        // libsndfile wants the format field zero when a file is opened for reading.
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (file == nullptr)
            return std::nullopt;
        std::vector<float> interleaved(static_cast<std::size_t>(info.frames * info.channels));
        const sf_count_t got = sf_readf_float(file, interleaved.data(), info.frames);
        sf_close(file);
        Clip clip;
        clip.rate = info.samplerate;
        // Sized by the frames that were really decoded, so a short read does not leave a silent
        // tail.
        clip.samples.assign(static_cast<std::size_t>(got), 0.0f);
        for (std::size_t i = 0; i < clip.samples.size(); ++i)
            for (int c = 0; c < info.channels; ++c)
                clip.samples[i] += interleaved[i * static_cast<std::size_t>(info.channels) +
                                               static_cast<std::size_t>(c)] /
                                   static_cast<float>(info.channels);
        return clip;
    }
    return std::nullopt;
}

Span FirstSeconds(const Clip& clip, double seconds) {
    return {0, std::min(clip.samples.size(), static_cast<std::size_t>(seconds * clip.rate))};
}

Span LastSeconds(const Clip& clip, double seconds) {
    // A stretch longer than the clip becomes the whole clip, so the subtraction below cannot wrap.
    const std::size_t n =
        std::min(clip.samples.size(), static_cast<std::size_t>(seconds * clip.rate));
    return {clip.samples.size() - n, clip.samples.size()};
}

float Rms(const Clip& clip, Span span) {
    if (span.end <= span.begin)
        return 0.0f;
    double sum = 0.0;
    for (std::size_t i = span.begin; i < span.end; ++i)
        sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(span.end - span.begin)));
}

float Peak(const Clip& clip) {
    float peak = 0.0f;
    for (float s : clip.samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float LargestStep(const Clip& clip, Span span) {
    float largest = 0.0f;
    for (std::size_t i = span.begin; i + 1 < span.end; ++i)
        largest = std::max(largest, std::fabs(clip.samples[i + 1] - clip.samples[i]));
    return largest;
}

// Power is summed over the frames, not averaged, so a longer span reads higher: compare absolute
// levels only between spans of equal length. The upper half of the bins is dropped because real
// input mirrors the lower half there.
Spectrum::Spectrum(const Clip& clip, Span span) : power_(kFftSize / 2, 0.0) {
    binHz_ = static_cast<double>(clip.rate) / static_cast<double>(kFftSize);
    const auto addFrame = [&](std::size_t start, std::size_t count) {
        std::vector<std::complex<double>> frame(kFftSize);
        for (std::size_t i = 0; i < count; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) /
                                                       static_cast<double>(count));
            frame[i] = clip.samples[start + i] * window;
        }
        Fft(frame);
        for (std::size_t k = 0; k < power_.size(); ++k)
            power_[k] += std::norm(frame[k]);
    };
    if (span.end - span.begin <= kFftSize) {
        addFrame(span.begin, span.end - span.begin);
        return;
    }
    // What one frame's window fades out lies near the middle of the next. 10000 samples give
    // frames at 0, 2048 and 4096; the last 1808 do not fill another and are left out.
    for (std::size_t start = span.begin; start + kFftSize <= span.end; start += kFftSize / 2)
        addFrame(start, kFftSize);
}

double Spectrum::Power(double lowHz, double highHz) const {
    double sum = 0.0;
    for (std::size_t k = 0; k < power_.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz_;
        if (hz >= lowHz && hz < highHz)
            sum += power_[k];
    }
    return sum;
}

double Spectrum::Share(double lowHz, double highHz) const {
    const double total = Power(20.0, 1e9);
    return total > 0.0 ? Power(lowHz, highHz) / total : 0.0;
}

std::vector<double> Spectrum::OctaveLevelsDb() const {
    std::vector<double> levels;
    for (double low = 62.5; low < 16000.0; low *= 2.0)
        levels.push_back(10.0 * std::log10(Power(low, 2.0 * low) + 1e-12));
    return levels;
}

double DrumHitsPerSecond(const Clip& clip) {
    // A fourth difference rises 24 dB an octave: it keeps the cymbals' and
    // the snare's noise and all but drops the bass and the tune.
    constexpr std::size_t kFrame = 512;
    const std::vector<float>& x = clip.samples;
    std::vector<double> high;
    double whole = 0.0;
    // Starts at 4 because the difference reaches back to x[i - 4].
    for (std::size_t start = 4; start + kFrame <= x.size(); start += kFrame) {
        double energy = 0.0;
        for (std::size_t i = start; i < start + kFrame; ++i) {
            const double h = x[i] - 4.0 * x[i - 1] + 6.0 * x[i - 2] - 4.0 * x[i - 3] + x[i - 4];
            energy += h * h;
            whole += static_cast<double>(x[i]) * x[i];
        }
        high.push_back(energy);
    }
    if (high.size() < 5)
        return 0.0;
    const double meanFrame = whole / static_cast<double>(high.size());
    int hits = 0;
    for (std::size_t i = 4; i < high.size(); ++i) {
        // Four times the mean of four frames is their sum, so a hit must outweigh all four
        // together. The frame after a hit has that hit in its sum, so steady noise counts once.
        // The second test drops faint noise that follows near silence.
        const double before = (high[i - 1] + high[i - 2] + high[i - 3] + high[i - 4]) / 4.0;
        if (high[i] > 4.0 * before && high[i] > 0.25 * meanFrame)
            ++hits;
    }
    return hits / clip.Seconds();
}

double FirstLoudSeconds(const Clip& clip, float fraction) {
    // Relative to the clip's own peak, so the volume does not matter. In a silent clip the
    // threshold is 0 and the first sample meets it.
    const float threshold = fraction * Peak(clip);
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        if (std::fabs(clip.samples[i]) >= threshold)
            return static_cast<double>(i) / clip.rate;
    return clip.Seconds();
}

} // namespace soundtest
