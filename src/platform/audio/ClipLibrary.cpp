#include "platform/audio/ClipLibrary.h"

#include "platform/log/Log.h"

#include <stdexcept>

namespace bopple {

const AudioClip& ClipLibrary::Register(std::string path, double lengthSeconds) {
    if (path.empty())
        throw std::invalid_argument("sound clip registered without a path");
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
        std::optional<AudioClip> found = loader_->Load(path);
        asked_.emplace(std::string(path), found.has_value());
        if (found) {
            found->path = std::string(path);
            found->name = ClipNameFromPath(path);
            if (!(found->lengthSeconds >= 0.0))
                found->lengthSeconds = 0.0;
            missing_.erase(found->path);
            if (it != clips_.end()) {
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
