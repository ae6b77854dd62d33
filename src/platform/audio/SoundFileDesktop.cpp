#include "platform/audio/SndfileClipLoader.h"

#include "platform/audio/OggVorbisLength.h"
#include "platform/files/RegularFile.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace bopple {

namespace {

// libsndfile reads at most this many frames a call.
constexpr sf_count_t kChunkFrames = 16384;
// No clip of the game's is near these: a sound file over them is not one.
constexpr std::uint64_t kLargestSoundFile = 64u << 20;
constexpr double kLongestClipSeconds = 20 * 60;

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

// The descriptor libsndfile reads from is ours to close, opened or not.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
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

// The samples of the whole file, at most `longest` frames; `frames` then
// holds how many. The frame count a file's header gives is not trusted for
// the size: a cut file may claim any length (libsndfile gives SF_COUNT_MAX
// for one it cannot tell), so the buffer grows as frames really arrive.
bool ReadAllFrames(SNDFILE* file, const SF_INFO& info, sf_count_t longest,
                   std::vector<std::int16_t>& samples, sf_count_t& frames) {
    const auto channels = static_cast<std::size_t>(info.channels);
    // Room for the length the header gives, when it can be one, and the
    // last chunk's read beyond it.
    if (info.frames < longest)
        samples.reserve(static_cast<std::size_t>(info.frames + kChunkFrames) * channels);
    frames = 0;
    for (;;) {
        const sf_count_t room = std::min(kChunkFrames, longest + 1 - frames);
        if (room <= 0)
            return false; // longer than any clip
        samples.resize(static_cast<std::size_t>(frames + room) * channels);
        const sf_count_t got =
            ReadFrames(file, info.format, info.channels, room,
                       samples.data() + static_cast<std::size_t>(frames) * channels);
        frames += got;
        if (got < room)
            break;
    }
    samples.resize(static_cast<std::size_t>(frames) * channels);
    samples.shrink_to_fit();
    return frames <= longest;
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
    Descriptor opened;
    std::string why;
    if (OpenRegularFile(file, kLargestSoundFile, opened.fd, why) != FileRead::Read)
        return fail(why.empty() ? "it is not there" : why);
    SF_INFO info{};
    std::unique_ptr<SNDFILE, FileCloser> handle(sf_open_fd(opened.fd, SFM_READ, &info, SF_FALSE));
    if (!handle)
        return fail(sf_strerror(nullptr));
    if (info.channels != 1 && info.channels != 2)
        return fail(std::to_string(info.channels) + " channels (only mono and stereo are played)");
    if (info.samplerate <= 0 || info.frames < 0)
        return fail("no sample rate or length in its header");
    const auto longest = static_cast<sf_count_t>(kLongestClipSeconds * info.samplerate);

    AudioClip clip;
    sf_count_t frames = info.frames;
    // A length the header cannot vouch for is counted by decoding.
    const bool lengthKnown = info.frames < longest;
    if (decode == SndfileClipLoader::Decode::Samples || !lengthKnown) {
        if (!ReadAllFrames(handle.get(), info, longest, clip.samples, frames))
            return fail("it is longer than " +
                        std::to_string(static_cast<int>(kLongestClipSeconds)) +
                        " seconds, which no clip is");
        if (frames == 0 && !lengthKnown)
            return fail("no sound can be read from it, and its length is not in it (cut short?)");
        clip.channels = info.channels;
        clip.sampleRate = info.samplerate;
        // Played as far as it goes, but a person would want to know.
        if (error && !lengthKnown)
            *error = "its length is not in it (cut short?); " + std::to_string(frames) +
                     " frames are read from it";
        else if (error && frames < info.frames)
            *error = "it is cut short: " + std::to_string(frames) + " of its " +
                     std::to_string(info.frames) + " frames are in it";
    }
    if (decode == SndfileClipLoader::Decode::LengthOnly) {
        clip.samples.clear();
        clip.samples.shrink_to_fit();
        clip.channels = 0;
        clip.sampleRate = 0;
    }
    clip.lengthSeconds = static_cast<double>(frames) / info.samplerate;
    return clip;
}

} // namespace bopple
