/*
 * Answers a request for a clip from what a worker thread has read ahead, then from the loader,
 * then from the registered catalogue. Load follows that path and notes the loader's answer in
 * asked_, so a path takes it once. The worker shares prefetched_ with the caller under mutex_;
 * clips_, asked_ and missing_ have no lock and the worker leaves them alone, so calls on the
 * library belong on one thread. The worker also reads through the loader, so it is joined before
 * the loader is replaced or destroyed.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/log/Log.h"

#include <stdexcept>
#include <vector>

namespace bopple {

ClipLibrary::~ClipLibrary() {
    StopPrefetch();
}

void ClipLibrary::SetLoader(std::unique_ptr<ClipLoader> loader) {
    StopPrefetch();
    loader_ = std::move(loader);
}

void ClipLibrary::StopPrefetch() {
    if (!worker_.joinable())
        return;
    // Makes the worker skip the files still to be read; one being read is finished first. mutex_
    // must not be held during the join, as the worker takes it for each path.
    stopping_ = true;
    worker_.join();
    stopping_ = false;
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(prefetched_, [](const auto& entry) { return !entry.second.done; });
}

void ClipLibrary::Prefetch() {
    // A worker that has finished stays joinable until StopPrefetch joins it, so until then a
    // further call does nothing.
    if (!loader_ || !loader_->ReadsOffThread() || worker_.joinable())
        return;
    std::vector<std::string> paths;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [path, clip] : clips_)
            if (asked_.find(path) == asked_.end() && prefetched_.find(path) == prefetched_.end()) {
                // Entries are made before the thread starts, so that a Load can tell a path is on
                // its way and wait for it.
                prefetched_.emplace(path, Prefetched{});
                paths.push_back(path);
            }
    }
    if (paths.empty())
        return;
    const ClipLoader& loader = *loader_;
    worker_ = std::thread([this, &loader, paths = std::move(paths)] {
        for (const std::string& path : paths) {
            std::optional<AudioClip> clip;
            if (!stopping_)
                clip = loader.ReadFile(path);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // The entry is there without a check: each path comes up once, and Load erases an
                // entry only after done is set.
                Prefetched& entry = prefetched_.find(path)->second;
                entry.clip = std::move(clip);
                // Set even when nothing was read, or a Load waiting for this path would never
                // wake.
                entry.done = true;
            }
            ready_.notify_all();
        }
    });
}

const AudioClip& ClipLibrary::Register(std::string path, double lengthSeconds) {
    if (path.empty())
        throw std::invalid_argument("sound clip registered without a path");
    // Written as a negation so that NaN is refused too.
    if (!(lengthSeconds >= 0.0))
        throw std::invalid_argument("sound clip '" + path + "' registered with a negative length");
    missing_.erase(path);
    auto it = clips_.find(path);
    if (it == clips_.end()) {
        AudioClip clip;
        clip.path = path;
        clip.name = ClipNameFromPath(path);
        clip.lengthSeconds = lengthSeconds;
        it = clips_.emplace(std::move(path), std::move(clip)).first;
    } else if (!ReadFromFile(it->first)) {
        it->second.lengthSeconds = lengthSeconds;
    }
    return it->second;
}

bool ClipLibrary::ReadFromFile(std::string_view path) const {
    auto it = asked_.find(path);
    return it != asked_.end() && it->second;
}

const AudioClip* ClipLibrary::Load(std::string_view path) {
    auto it = clips_.find(path);
    if (loader_ && asked_.find(path) == asked_.end()) {
        std::optional<AudioClip> found;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (auto p = prefetched_.find(path); p != prefetched_.end()) {
                // The wait releases mutex_, which the worker needs to store the clip. The iterator
                // stays valid meanwhile, as the worker neither adds nor removes entries.
                ready_.wait(lock, [&] { return p->second.done; });
                found = std::move(p->second.clip);
                prefetched_.erase(p);
            }
        }
        // Not read ahead, or its file was not there or could not be read
        // (the loader says why).
        if (!found)
            found = loader_->Load(path);
        // Noted for a failure too, so a missing file is not looked for at every play. A true value
        // also makes Register leave the file's length alone.
        asked_.emplace(std::string(path), found.has_value());
        if (found) {
            found->path = std::string(path);
            found->name = ClipNameFromPath(path);
            if (!(found->lengthSeconds >= 0.0))
                found->lengthSeconds = 0.0;
            missing_.erase(found->path);
            if (it != clips_.end()) {
                // Overwrites the clip where it stands, so pointers held by sources still point to
                // it.
                it->second = std::move(*found);
                return &it->second;
            }
            return &clips_.emplace(std::string(path), std::move(*found)).first->second;
        }
    }
    if (it != clips_.end())
        return &it->second;
    if (missing_.find(path) != missing_.end())
        return nullptr;
    missing_.emplace(path);
    log_.Warn("sound clip not found: " + std::string(path) + " (it will not be heard)");
    return nullptr;
}

} // namespace bopple
