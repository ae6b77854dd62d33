#pragma once
// Sound files for the audio tests: tones written with libsndfile (what is
// measured of them and of recordings is in support/SoundAnalysis.h).
#include <sndfile.h>

#include <gtest/gtest.h>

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

} // namespace bopple::test
