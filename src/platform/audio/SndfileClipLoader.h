#pragma once
// The clip loader that reads the game's sound files with libsndfile (in the
// browser with libvorbisfile, Ogg Vorbis only): "sound/NAME" is
// <assets>/sound/NAME.ogg, or NAME.wav beside it. A clip
// read with its samples is decoded to 16-bit frames, mono or stereo, at the
// file's own sample rate; its length is the file's exact one (frames over
// rate). A path with no file is no clip; when samples are wanted (a device
// plays them) the first such path is one warning naming the folder searched,
// the ones after it a debug line each, since without its file a clip is not
// heard. A file that is there but cannot be read is one warning naming it
// and why; so is one cut short, whose sound is played as far as it goes.
#include "platform/audio/ClipLibrary.h"

#include <optional>
#include <string>
#include <string_view>

namespace bopple {

class Log;

// Whether this build's sound file reader may run off the main thread.
extern const bool kSoundFilesReadOffThread;
struct AssetFolder;

class SndfileClipLoader final : public ClipLoader {
public:
    // Lengths only (the silent layer needs no samples), or samples too.
    enum class Decode { LengthOnly, Samples };

    SndfileClipLoader(std::string assetFolder, Log& log, Decode decode = Decode::Samples);
    // The folder the search found, or none (then no clip has a file).
    SndfileClipLoader(const AssetFolder& folder, Log& log, Decode decode);

    std::optional<AudioClip> Load(std::string_view path) override;
    // On a thread of its own on the desktop; the browser build has no threads.
    bool ReadsOffThread() const override { return kSoundFilesReadOffThread; }
    std::optional<AudioClip> ReadFile(std::string_view path) const override;

    const std::string& Folder() const { return assetFolder_; }

private:
    // The path's .ogg, or .wav, when there is one; else empty.
    std::string FileFor(std::string_view path) const;
    std::string assetFolder_;
    Log& log_;
    Decode decode_;
    // Where the files were looked for, as the warning says it.
    std::string searched_;
    bool warnedMissing_ = false;
};

// Reads one sound file. Nothing when it cannot be read; then `error` (if
// given) says why. A file cut short gives the sound that is in it, and
// `error` then says what is missing.
std::optional<AudioClip> ReadSoundFile(const std::string& file, SndfileClipLoader::Decode decode,
                                       std::string* error = nullptr);

} // namespace bopple
