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
        AudioClip clip{path, ClipNameFromPath(path), lengthSeconds};
        it = clips_.emplace(std::move(path), std::move(clip)).first;
    } else {
        it->second.lengthSeconds = lengthSeconds;
    }
    return it->second;
}

const AudioClip* ClipLibrary::Load(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end())
        return &it->second;
    if (missing_.find(path) != missing_.end())
        return nullptr;
    if (loader_) {
        if (std::optional<AudioClip> found = loader_->Load(path)) {
            found->path = std::string(path);
            found->name = ClipNameFromPath(path);
            if (!(found->lengthSeconds >= 0.0))
                found->lengthSeconds = 0.0;
            return &clips_.emplace(std::string(path), std::move(*found)).first->second;
        }
    }
    missing_.emplace(path);
    log_.Warn("sound clip not found: " + std::string(path) + " (it will not be heard)");
    return nullptr;
}

} // namespace bopple
