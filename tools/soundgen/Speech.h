#pragma once
// The announcer's spoken words: espeak-ng run as a child process (an
// argument vector, never a shell) with one fixed voice, pitch and speed, so
// the same words give the same samples on every build.
#include "Sound.h"

#include <filesystem>
#include <optional>
#include <string>

namespace soundgen {

// Whether `espeak-ng` can be started from the PATH.
bool EspeakAvailable();

struct SpeechResult {
    std::optional<Samples> samples; // at kSampleRate
    std::string error;
};

// Speaks `text` into a temporary WAV file in `tempFolder` and reads it back.
SpeechResult Speak(const std::string& text, const std::filesystem::path& tempFolder);

} // namespace soundgen
