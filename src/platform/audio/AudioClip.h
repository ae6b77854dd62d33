#pragma once
// A sound clip: where it comes from, how long it is and, once a loader has
// read its file, its samples. A clip from the catalogue alone is only its
// length: the silent layer needs no more, and a device plays nothing for it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bopple {

struct AudioClip {
    // The resource path, e.g. "sound/click".
    std::string path;
    // The path without its "sound/" folder, e.g. "click" (what the trace shows).
    std::string name;
    double lengthSeconds = 0.0;

    // The decoded sound: 16-bit frames, channels interleaved (left, right for
    // stereo). Empty when the clip has no file behind it.
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
    // 1 (mono) or 2 (stereo) when there are samples.
    int channels = 0;

    bool HasSamples() const { return !samples.empty() && channels > 0 && sampleRate > 0; }
    std::size_t FrameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// "sound/click" -> "click"; other paths are kept whole.
inline std::string ClipNameFromPath(std::string_view path) {
    constexpr std::string_view kSoundFolder = "sound/";
    if (path.substr(0, kSoundFolder.size()) == kSoundFolder)
        path.remove_prefix(kSoundFolder.size());
    return std::string(path);
}

} // namespace bopple
