#pragma once
// Sound clips by resource path ("sound/click"). The game's content registers a
// catalogue of its clips with nominal lengths; a loader, when one is set, reads
// the sound files. The file wins: the first time a path is asked for, the
// loader is asked first, and a clip it finds takes the file's exact length and
// samples (in place, so a catalogue clip handed out before stays valid). The
// catalogue is the fallback for a machine without the sound files. A path
// found nowhere gives no clip and one warning in the log, the first time it is
// asked for.
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

namespace bopple {

class Log;

// Finds a clip's sound, e.g. by reading its file.
class ClipLoader {
public:
    virtual ~ClipLoader() = default;
    // The clip behind a resource path (its length at least), or nothing if
    // there is no such sound.
    virtual std::optional<AudioClip> Load(std::string_view path) = 0;
    // The clip when its file is there and reads cleanly, else nothing (Load
    // then says why). Called from another thread than Load, so it logs
    // nothing and changes nothing; a loader that cannot says so.
    virtual bool ReadsOffThread() const { return false; }
    virtual std::optional<AudioClip> ReadFile(std::string_view /*path*/) const {
        return std::nullopt;
    }
};

class ClipLibrary {
public:
    explicit ClipLibrary(Log& log) : log_(log) {}
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // Adds a clip to the catalogue, or sets the length of one already there
    // (clips handed out stay valid); a clip read from its file keeps the
    // file's length. An empty path or a negative length is a content error and
    // throws std::invalid_argument.
    const AudioClip& Register(std::string path, double lengthSeconds);

    // Asked once for each path, before the catalogue; nullptr for the
    // catalogue only.
    void SetLoader(std::unique_ptr<ClipLoader> loader);

    // Reads the catalogue's clips that have not been asked for yet on a
    // worker thread, in the catalogue's order, so that a sound's first play
    // does not wait for its file to be decoded (a Load of one being read
    // waits for it). For after the first picture; nothing for a loader that
    // cannot read off the thread.
    void Prefetch();

    // The clip, or nullptr (with one warning per missing path). Clips live as
    // long as the library.
    const AudioClip* Load(std::string_view path);

    bool Has(std::string_view path) const { return clips_.find(path) != clips_.end(); }
    std::size_t Count() const { return clips_.size(); }

private:
    // The loader found this path's file.
    bool ReadFromFile(std::string_view path) const;

    Log& log_;
    std::unique_ptr<ClipLoader> loader_;
    std::map<std::string, AudioClip, std::less<>> clips_;
    // Paths the loader has been asked about: whether it found them.
    std::map<std::string, bool, std::less<>> asked_;
    // Paths found nowhere (warned about once).
    std::set<std::string, std::less<>> missing_;

    // The worker's clips, by path: made before it starts, filled in by it.
    struct Prefetched {
        std::optional<AudioClip> clip;
        bool done = false;
    };
    void StopPrefetch();
    std::mutex mutex_;
    std::condition_variable ready_;
    std::map<std::string, Prefetched, std::less<>> prefetched_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

} // namespace bopple
