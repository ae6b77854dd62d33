#pragma once
// A sound clip: where it comes from and how long it is. In the silent stage a
// clip is only its length; a real backend's loader will add the samples.
#include <string>
#include <string_view>

namespace bopple {

struct AudioClip {
    // The resource path, e.g. "sound/click".
    std::string path;
    // The path without its "sound/" folder, e.g. "click" (what the trace shows).
    std::string name;
    double lengthSeconds = 0.0;
};

// "sound/click" -> "click"; other paths are kept whole.
inline std::string ClipNameFromPath(std::string_view path) {
    constexpr std::string_view kSoundFolder = "sound/";
    if (path.substr(0, kSoundFolder.size()) == kSoundFolder)
        path.remove_prefix(kSoundFolder.size());
    return std::string(path);
}

} // namespace bopple
