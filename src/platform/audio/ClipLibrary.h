#pragma once
// Sound clips by resource path ("sound/click"). The game's content registers a
// catalogue of its clips with their lengths; a loader, when one is set, finds
// the clips the catalogue lacks (the device backend's loader reads the files
// and their lengths). A path found nowhere gives no clip and one warning in
// the log, the first time it is asked for.
#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace bopple {

class Log;

// Finds a clip that is not in the catalogue, e.g. by reading a sound file.
class ClipLoader {
public:
    virtual ~ClipLoader() = default;
    // The clip behind a resource path (its length at least), or nothing if
    // there is no such sound.
    virtual std::optional<AudioClip> Load(std::string_view path) = 0;
};

class ClipLibrary {
public:
    explicit ClipLibrary(Log& log) : log_(log) {}
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // Adds a clip to the catalogue, or sets the length of one already there
    // (clips handed out stay valid). An empty path or a negative length is a
    // content error and throws std::invalid_argument.
    const AudioClip& Register(std::string path, double lengthSeconds);

    // Asked for paths the catalogue lacks; nullptr for the catalogue only.
    void SetLoader(std::unique_ptr<ClipLoader> loader) { loader_ = std::move(loader); }

    // The clip, or nullptr (with one warning per missing path). Clips live as
    // long as the library.
    const AudioClip* Load(std::string_view path);

    bool Has(std::string_view path) const { return clips_.find(path) != clips_.end(); }
    std::size_t Count() const { return clips_.size(); }

private:
    Log& log_;
    std::unique_ptr<ClipLoader> loader_;
    std::map<std::string, AudioClip, std::less<>> clips_;
    std::set<std::string, std::less<>> missing_;
};

} // namespace bopple
