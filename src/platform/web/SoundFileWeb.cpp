// The game's sounds in the browser: Ogg Vorbis files in the data file,
// decoded with libvorbisfile to 16-bit frames (see SndfileClipLoader.h).
#include "platform/audio/SndfileClipLoader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace bopple {

namespace {

std::string VorbisError(int code) {
    switch (code) {
    case OV_ENOTVORBIS: return "not Ogg Vorbis";
    case OV_EBADHEADER: return "a bad Vorbis header";
    case OV_EVERSION: return "a Vorbis version this decoder does not read";
    case OV_EREAD: return "a read error";
    default: return "libvorbisfile error " + std::to_string(code);
    }
}

} // namespace

const bool kSoundFilesReadOffThread = false;

// Opens the file, checks its header, then decodes all of it or only works out its length. Once the
// open has succeeded, each way out must pass ov_clear, which also closes the file.
std::optional<AudioClip> ReadSoundFile(const std::string& file, SndfileClipLoader::Decode decode,
                                       std::string* error) {
    auto fail = [&](std::string why) -> std::optional<AudioClip> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    OggVorbis_File vorbis;
    if (const int opened = ov_fopen(file.c_str(), &vorbis); opened != 0)
        return fail(VorbisError(opened));
    const vorbis_info* info = ov_info(&vorbis, -1);
    const ogg_int64_t total = ov_pcm_total(&vorbis, -1);
    if (!info || info->rate <= 0 || total < 0) {
        ov_clear(&vorbis);
        return fail("no sample rate or length in its header");
    }
    if (info->channels != 1 && info->channels != 2) {
        // `info` points into the decoder's own state, which ov_clear frees, so the count is copied
        // out first.
        const int channels = info->channels;
        ov_clear(&vorbis);
        return fail(std::to_string(channels) + " channels (only mono and stereo are played)");
    }
    AudioClip clip;
    // Without Decode::Samples the header's total stands as the frame count, and the clip carries a
    // length but no samples.
    std::size_t frames = static_cast<std::size_t>(total);
    if (decode == SndfileClipLoader::Decode::Samples) {
        const int channels = info->channels;
        clip.samples.resize(frames * static_cast<std::size_t>(channels));
        std::size_t bytesDone = 0;
        const std::size_t bytesWanted = clip.samples.size() * sizeof(std::int16_t);
        char* out = reinterpret_cast<char*>(clip.samples.data());
        int section = 0;
        // ov_read hands back as much as it likes, often far less than the 65536 bytes asked for at
        // most, so the loop goes on from `bytesDone`.
        while (bytesDone < bytesWanted) {
            // Little-endian, 16-bit, signed.
            const long got =
                ov_read(&vorbis, out + bytesDone,
                        static_cast<int>(std::min<std::size_t>(bytesWanted - bytesDone, 1 << 16)),
                        0, 2, 1, &section);
            // A hole is a gap in the stream; the decoder can go on after it, so this is no reason
            // to stop.
            if (got == OV_HOLE)
                continue;
            // Zero is the end of the file and a negative value an error; both keep what was
            // decoded so far.
            if (got <= 0)
                break;
            bytesDone += static_cast<std::size_t>(got);
        }
        // The buffer is cut to what really arrived: 4000 bytes of stereo are 4000 / (2 * 2) = 1000
        // frames.
        frames = bytesDone / (sizeof(std::int16_t) * static_cast<std::size_t>(channels));
        clip.samples.resize(frames * static_cast<std::size_t>(channels));
        clip.channels = channels;
        clip.sampleRate = static_cast<int>(info->rate);
    }
    clip.lengthSeconds = static_cast<double>(frames) / static_cast<double>(info->rate);
    ov_clear(&vorbis);
    return clip;
}

} // namespace bopple
