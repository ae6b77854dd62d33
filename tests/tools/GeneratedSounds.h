#pragma once
// The sounds the build generated, read for the tools tests (mixed to one
// channel) and measured with the tests' one set of sound measures.
#include "support/SoundAnalysis.h"

#include <filesystem>
#include <optional>
#include <string>

namespace soundtest {

using namespace bopple::test;

// The folder the build writes the sounds into.
inline std::string SoundFolder() {
    return BOPPLE_SOUND_DIR;
}

// NAME.ogg (or the WAV fallback NAME.wav) from the sound folder; nothing if
// neither is there or readable.
inline std::optional<Signal> ReadSound(const std::string& name) {
    for (const char* extension : {".ogg", ".wav"}) {
        const std::filesystem::path path =
            std::filesystem::path(SoundFolder()) / (name + extension);
        if (std::filesystem::exists(path))
            return ReadMono(path);
    }
    return std::nullopt;
}

} // namespace soundtest
