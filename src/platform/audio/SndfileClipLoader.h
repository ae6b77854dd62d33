#pragma once
// The clip loader that reads the game's sound files with libsndfile:
// "sound/NAME" is <assets>/sound/NAME.ogg, or NAME.wav beside it. A clip
// read with its samples is decoded to 16-bit frames, mono or stereo, at the
// file's own sample rate; its length is the file's exact one (frames over
// rate). A path with no file is no clip (the library says so, once); a file
// that is there but cannot be read is one warning naming it and why.
#include "platform/audio/ClipLibrary.h"

#include <optional>
#include <string>
#include <string_view>

namespace bopple {

class Log;

class SndfileClipLoader final : public ClipLoader {
public:
    // Lengths only (the silent layer needs no samples), or samples too.
    enum class Decode { LengthOnly, Samples };

    SndfileClipLoader(std::string assetFolder, Log& log, Decode decode = Decode::Samples);

    std::optional<AudioClip> Load(std::string_view path) override;

    const std::string& AssetFolder() const { return assetFolder_; }

private:
    std::string assetFolder_;
    Log& log_;
    Decode decode_;
};

// The folder of the game's assets: the environment's BOPPLE_ASSETS when set
// (an installed game), otherwise the build's asset folder.
std::string DefaultAssetFolder();

// Reads one sound file. Nothing when it cannot be read; then `error` (if
// given) says why.
std::optional<AudioClip> ReadSoundFile(const std::string& file, SndfileClipLoader::Decode decode,
                                       std::string* error = nullptr);

} // namespace bopple
