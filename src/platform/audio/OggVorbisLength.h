#pragma once
// The length of an Ogg Vorbis file from its pages alone: the sample rate from
// the identification header at its start, the frame count from the granule
// position of its last page. Nothing is decoded, so a run that only needs
// clip lengths sets up no codebooks.
#include <cstdint>
#include <optional>
#include <string>

namespace bopple {

struct OggVorbisLength {
    int sampleRate = 0;
    int channels = 0;
    std::int64_t frames = 0;
};

// Nothing when the file is not one Ogg Vorbis stream that can be read so.
std::optional<OggVorbisLength> ReadOggVorbisLength(const std::string& file);

} // namespace bopple
