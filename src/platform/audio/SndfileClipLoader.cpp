/*
 * Finds the sound file for a clip path and has ReadSoundFile decode it. Load and ReadFile share
 * the lookup in FileFor. Load logs failures and remembers in warnedMissing_ that it has warned,
 * while ReadFile changes no state and drops the reason.
 */
#include "platform/audio/SndfileClipLoader.h"

#include "platform/assets/AssetFolder.h"
#include "platform/log/Log.h"

#include <filesystem>
#include <string>

namespace bopple {

namespace {

// Order matters: with both files present, the .ogg wins.
constexpr const char* kExtensions[] = {".ogg", ".wav"};

} // namespace

// searched_ reads the member assetFolder_, not the moved-from parameter; that member is declared
// first, so it is already set.
SndfileClipLoader::SndfileClipLoader(std::string assetFolder, Log& log, Decode decode)
    : assetFolder_(std::move(assetFolder)), log_(log), decode_(decode),
      searched_("in " + assetFolder_) {}

SndfileClipLoader::SndfileClipLoader(const AssetFolder& folder, Log& log, Decode decode)
    : SndfileClipLoader(folder.path, log, decode) {
    if (!folder.Found())
        searched_ = "and " + folder.Describe();
}

std::string SndfileClipLoader::FileFor(std::string_view path) const {
    for (const char* extension : kExtensions) {
        // An empty folder would otherwise give "/sound/NAME.ogg", looked up from the file system's
        // root.
        if (assetFolder_.empty())
            break;
        std::string file = assetFolder_ + "/" + std::string(path) + extension;
        // With an error code passed, a failed lookup counts as no file instead of throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored))
            return file;
    }
    return {};
}

std::optional<AudioClip> SndfileClipLoader::ReadFile(std::string_view path) const {
    const std::string file = FileFor(path);
    if (file.empty())
        return std::nullopt;
    return ReadSoundFile(file, decode_);
}

std::optional<AudioClip> SndfileClipLoader::Load(std::string_view path) {
    if (const std::string file = FileFor(path); !file.empty()) {
        std::string error;
        std::optional<AudioClip> clip = ReadSoundFile(file, decode_, &error);
        if (clip && !error.empty())
            log_.Warn("the sound file " + file + " is damaged: " + error +
                      "; it is played as far as it goes");
        else if (!clip)
            log_.Warn("cannot read the sound file " + file + ": " + error);
        return clip;
    }
    // A length-only loader returns nothing here without logging.
    if (decode_ == Decode::Samples) {
        const std::string what = "no sound file for " + std::string(path) + " (.ogg or .wav)";
        if (!warnedMissing_)
            log_.Warn(what + " " + searched_ + "; sounds without a file are not heard");
        else
            log_.Debug(what);
        warnedMissing_ = true;
    }
    return std::nullopt;
}

} // namespace bopple
