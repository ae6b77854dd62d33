#pragma once
// Writes the game's sound files: Ogg Vorbis through libsndfile, or WAV where
// this libsndfile cannot write Vorbis.
#include "Sound.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

struct WrittenFile {
    bool ok = false;
    std::filesystem::path path;
    std::string error;
};

// Whether this libsndfile writes mono Ogg Vorbis.
bool CanWriteOgg();

// Writes `folder`/NAME.ogg (or NAME.wav when `ogg` is false). Samples are
// clamped to [-1, 1].
WrittenFile WriteSound(const std::filesystem::path& folder, const std::string& name,
                       const Samples& samples, bool ogg);

// libsndfile gives each Ogg stream a serial number from the clock; this sets
// every page's serial to `serial` and its checksum to match, so that the
// same sound gives the same bytes on every build.
void SetOggSerial(std::vector<unsigned char>& bytes, std::uint32_t serial);

// The Ogg page checksum (CRC-32, polynomial 0x04C11DB7, no reflection).
std::uint32_t OggCrc(const unsigned char* data, std::size_t size);

} // namespace soundgen
