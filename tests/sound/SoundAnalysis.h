#pragma once
// Measures taken of a recording of the game: loudness over a stretch, and
// where (and at what speed) a clip is playing, found by normalised
// cross-correlation. The searches run on signals thinned by a box filter (the
// mean of each block of samples) to stay cheap; a match found thinned is
// then refined sample by sample.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace bopple::test {

// One channel of a sound file, as floats in [-1, 1].
struct Signal {
    std::vector<float> samples;
    int rate = 0;

    std::size_t At(double seconds) const {
        const double index = std::max(0.0, std::round(seconds * rate));
        return std::min(samples.size(), static_cast<std::size_t>(index));
    }
    double Seconds(double index) const { return index / rate; }
};

// The first channel of a sound file (Ogg Vorbis, WAV); nothing if it cannot
// be read.
inline std::optional<Signal> ReadFirstChannelOf(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in)
        return std::nullopt;
    std::vector<float> all(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t frames = sf_readf_float(in, all.data(), info.frames);
    sf_close(in);
    Signal signal;
    signal.rate = info.samplerate;
    signal.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(frames, 0)));
    for (std::size_t i = 0; i < signal.samples.size(); ++i)
        signal.samples[i] = all[i * static_cast<std::size_t>(info.channels)];
    return signal;
}

// Root mean square of [begin, end).
inline double Rms(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    end = std::min(end, samples.size());
    if (begin >= end)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

// The first sample at or after `from` whose size reaches `threshold`;
// samples.size() if none.
inline std::size_t FirstSounding(const std::vector<float>& samples, std::size_t from,
                                 float threshold) {
    for (std::size_t i = from; i < samples.size(); ++i)
        if (std::abs(samples[i]) >= threshold)
            return i;
    return samples.size();
}

// The quietest window of `window` samples (windows side by side) in
// [begin, end), by RMS.
inline double QuietestWindowRms(const std::vector<float>& samples, std::size_t begin,
                                std::size_t end, std::size_t window) {
    double quietest = 1e9;
    for (std::size_t at = begin; at + window <= std::min(end, samples.size()); at += window)
        quietest = std::min(quietest, Rms(samples, at, at + window));
    return quietest;
}

// [begin, end) thinned by `factor`: each output sample is the mean of a block.
inline std::vector<float> Thin(const std::vector<float>& samples, std::size_t begin,
                               std::size_t end, std::size_t factor) {
    end = std::min(end, samples.size());
    std::vector<float> out;
    if (begin >= end)
        return out;
    out.reserve((end - begin) / factor);
    for (std::size_t at = begin; at + factor <= end; at += factor) {
        float sum = 0.0f;
        for (std::size_t i = at; i < at + factor; ++i)
            sum += samples[i];
        out.push_back(sum / static_cast<float>(factor));
    }
    return out;
}

// The clip as a source playing it at `rate` (a pitch) sends it: sample n is
// the clip at n * rate, by linear interpolation.
inline std::vector<float> PlayedAtRate(const std::vector<float>& clip, double rate) {
    std::vector<float> out;
    if (clip.size() < 2)
        return out;
    const auto count = static_cast<std::size_t>(static_cast<double>(clip.size() - 1) / rate);
    out.resize(count);
    for (std::size_t n = 0; n < count; ++n) {
        const double at = static_cast<double>(n) * rate;
        const auto i = static_cast<std::size_t>(at);
        const auto f = static_cast<float>(at - static_cast<double>(i));
        out[n] = clip[i] + (clip[i + 1] - clip[i]) * f;
    }
    return out;
}

// Where a window of a recording best fits a reference: the offset into the
// reference and the normalised cross-correlation there (1 for the same
// waveform at any level, about 0 for unrelated sound).
struct Match {
    std::size_t offset = 0;
    double correlation = -2.0;
};

// Tries the window at every offset in [first, last] of the reference.
inline Match BestMatch(const std::vector<float>& window, const std::vector<float>& reference,
                       std::size_t first, std::size_t last) {
    Match best;
    const std::size_t n = window.size();
    if (n == 0 || reference.size() < n)
        return best;
    last = std::min(last, reference.size() - n);
    double windowEnergy = 0.0;
    for (float s : window)
        windowEnergy += static_cast<double>(s) * s;
    // The reference's energy under the window, slid along.
    double energy = 0.0;
    for (std::size_t i = first; i < first + n && i < reference.size(); ++i)
        energy += static_cast<double>(reference[i]) * reference[i];
    const float* w = window.data();
    for (std::size_t offset = first; offset <= last; ++offset) {
        const float* r = reference.data() + offset;
        double dot = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            dot += static_cast<double>(w[i]) * r[i];
        const double scale = std::sqrt(windowEnergy * energy);
        const double correlation = scale > 0.0 ? dot / scale : 0.0;
        if (correlation > best.correlation)
            best = {offset, correlation};
        if (offset + n < reference.size())
            energy += static_cast<double>(r[n]) * r[n] - static_cast<double>(r[0]) * r[0];
    }
    return best;
}

inline Match BestMatch(const std::vector<float>& window, const std::vector<float>& reference) {
    return reference.size() < window.size()
               ? Match{}
               : BestMatch(window, reference, 0, reference.size() - window.size());
}

// Where [begin, begin + length) of the recording sits in the reference,
// searched thinned by `factor` over the whole reference, then refined at the
// full rate around the thinned match.
inline Match Locate(const std::vector<float>& recording, std::size_t begin, std::size_t length,
                    const std::vector<float>& reference, std::size_t factor) {
    if (begin + length > recording.size())
        return Match{};
    const std::vector<float> thinWindow = Thin(recording, begin, begin + length, factor);
    const std::vector<float> thinReference = Thin(reference, 0, reference.size(), factor);
    const Match coarse = BestMatch(thinWindow, thinReference);
    if (coarse.correlation < -1.0)
        return coarse;
    const std::vector<float> window(recording.begin() + static_cast<std::ptrdiff_t>(begin),
                                    recording.begin() +
                                        static_cast<std::ptrdiff_t>(begin + length));
    const std::size_t centre = coarse.offset * factor;
    const std::size_t radius = 2 * factor;
    return BestMatch(window, reference, centre > radius ? centre - radius : 0, centre + radius);
}

} // namespace bopple::test
