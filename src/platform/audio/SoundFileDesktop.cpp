#include "platform/audio/SndfileClipLoader.h"

#include "platform/audio/OggVorbisLength.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace bopple {

namespace {

// libsndfile reads at most this many frames a call.
constexpr sf_count_t kChunkFrames = 16384;

// Integer PCM files are read as 16-bit by libsndfile itself (exactly, for
// 16-bit files); floating-point and compressed ones are read as floats in
// [-1, 1] and converted here, with clipping.
bool IsIntegerPcm(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32: return true;
    default: return false;
    }
}

std::int16_t ToSample(float value) {
    const float clipped = std::clamp(value, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lrint(clipped * 32767.0f));
}

struct FileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// Reads up to `frames` frames into `out` (frames × channels long); returns the
// frames read.
sf_count_t ReadFrames(SNDFILE* file, int format, int channels, sf_count_t frames,
                      std::int16_t* out) {
    sf_count_t done = 0;
    if (IsIntegerPcm(format)) {
        while (done < frames) {
            const sf_count_t got =
                sf_readf_short(file, out + done * channels, std::min(kChunkFrames, frames - done));
            if (got <= 0)
                break;
            done += got;
        }
        return done;
    }
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * channels));
    while (done < frames) {
        const sf_count_t got =
            sf_readf_float(file, chunk.data(), std::min(kChunkFrames, frames - done));
        if (got <= 0)
            break;
        const auto count = static_cast<std::size_t>(got * channels);
        std::transform(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count),
                       out + done * channels, ToSample);
        done += got;
    }
    return done;
}

} // namespace

const bool kSoundFilesReadOffThread = true;

std::optional<AudioClip> ReadSoundFile(const std::string& file, SndfileClipLoader::Decode decode,
                                       std::string* error) {
    auto fail = [&](std::string why) -> std::optional<AudioClip> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    // For its length alone an Ogg Vorbis file's pages are read, not its
    // codebooks (libsndfile sets up the decoder when it opens one).
    if (decode == SndfileClipLoader::Decode::LengthOnly && file.ends_with(".ogg"))
        if (std::optional<OggVorbisLength> pages = ReadOggVorbisLength(file);
            pages && (pages->channels == 1 || pages->channels == 2)) {
            AudioClip clip;
            clip.lengthSeconds = static_cast<double>(pages->frames) / pages->sampleRate;
            return clip;
        }
    SF_INFO info{};
    std::unique_ptr<SNDFILE, FileCloser> handle(sf_open(file.c_str(), SFM_READ, &info));
    if (!handle)
        return fail(sf_strerror(nullptr));
    if (info.channels != 1 && info.channels != 2)
        return fail(std::to_string(info.channels) + " channels (only mono and stereo are played)");
    if (info.samplerate <= 0 || info.frames < 0)
        return fail("no sample rate or length in its header");

    AudioClip clip;
    sf_count_t frames = info.frames;
    if (decode == SndfileClipLoader::Decode::Samples) {
        clip.samples.resize(static_cast<std::size_t>(frames * info.channels));
        frames = ReadFrames(handle.get(), info.format, info.channels, frames, clip.samples.data());
        clip.samples.resize(static_cast<std::size_t>(frames * info.channels));
        clip.channels = info.channels;
        clip.sampleRate = info.samplerate;
    }
    clip.lengthSeconds = static_cast<double>(frames) / info.samplerate;
    return clip;
}

} // namespace bopple
