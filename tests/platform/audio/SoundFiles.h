#pragma once
// Sound files for the audio tests: tones written with libsndfile, recordings
// read back, and the measures the tests take of them.
#include <sndfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace bopple::test {

inline constexpr double kPi = 3.14159265358979323846;

// `frames` frames of a sine at `hertz`, starting at phase 0; each channel the
// same.
inline std::vector<float> Sine(double hertz, int rate, std::size_t frames, float amplitude,
                               int channels = 1) {
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                amplitude *
                static_cast<float>(std::sin(2.0 * kPi * hertz * static_cast<double>(i) / rate));
    return samples;
}

// Writes interleaved float samples in `format` (e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16).
inline void WriteSound(const std::filesystem::path& file, int format, int channels, int rate,
                       const std::vector<float>& samples) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << file << ": " << sf_strerror(nullptr);
    const auto frames =
        static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels));
    EXPECT_EQ(sf_writef_float(out, samples.data(), frames), frames);
    sf_close(out);
}

// Writes interleaved 16-bit samples as a 16-bit WAV file.
inline void WriteWav16(const std::filesystem::path& file, int channels, int rate,
                       const std::vector<std::int16_t>& samples) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << file << ": " << sf_strerror(nullptr);
    const auto frames =
        static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels));
    EXPECT_EQ(sf_writef_short(out, samples.data(), frames), frames);
    sf_close(out);
}

// One channel of a recording.
struct Recording {
    std::vector<float> samples;
    int rate = 0;
};

inline Recording ReadFirstChannel(const std::filesystem::path& file) {
    Recording recording;
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) {
        ADD_FAILURE() << "cannot read the recording " << file << ": " << sf_strerror(nullptr);
        return recording;
    }
    std::vector<float> all(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t frames = sf_readf_float(in, all.data(), info.frames);
    sf_close(in);
    recording.rate = info.samplerate;
    recording.samples.resize(static_cast<std::size_t>(frames));
    for (sf_count_t i = 0; i < frames; ++i)
        recording.samples[static_cast<std::size_t>(i)] =
            all[static_cast<std::size_t>(i * info.channels)];
    return recording;
}

// A stretch of sound: samples [begin, end).
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t Length() const { return end - begin; }
};

inline bool Quiet(float sample, float threshold) {
    return std::abs(sample) < threshold;
}

// The stretches of sound, split where at least `minGap` quiet samples in a
// row lie between them.
inline std::vector<Span> SoundingSpans(const std::vector<float>& samples, std::size_t minGap,
                                       float threshold = 1e-3f) {
    std::vector<Span> spans;
    std::size_t quietRun = 0;
    bool open = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!Quiet(samples[i], threshold)) {
            if (!open || quietRun >= minGap)
                spans.push_back({i, i + 1});
            spans.back().end = i + 1;
            open = true;
            quietRun = 0;
        } else {
            ++quietRun;
        }
    }
    return spans;
}

// The most quiet samples in a row within [begin, end).
inline std::size_t LongestQuietRun(const std::vector<float>& samples, std::size_t begin,
                                   std::size_t end, float threshold = 1e-3f) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (std::size_t i = begin; i < end; ++i) {
        run = Quiet(samples[i], threshold) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The largest change from one sample to the next within [begin, end).
inline float LargestStep(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    float largest = 0.0f;
    for (std::size_t i = begin + 1; i < end; ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

inline float Peak(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    float peak = 0.0f;
    for (std::size_t i = begin; i < end; ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// The frequency of a tone within [begin, end), from its sign changes.
inline double Frequency(const std::vector<float>& samples, std::size_t begin, std::size_t end,
                        int rate) {
    std::size_t crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i)
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f))
            ++crossings;
    const double seconds = static_cast<double>(end - begin) / rate;
    return static_cast<double>(crossings) / 2.0 / seconds;
}

} // namespace bopple::test
