/*
 * Decides which folder the assets are read from and keeps the places tried for Describe to list. A
 * folder named by the environment wins and is taken unchecked; otherwise the first existing place
 * near the program is used.
 */
#include "platform/assets/AssetFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace bopple {

namespace fs = std::filesystem;

std::string AssetFolder::Describe() const {
    if (Found())
        return path + " (" + origin + ")";
    std::string line = "no asset folder found (searched";
    for (std::size_t i = 0; i < searched.size(); ++i)
        line += (i == 0 ? " " : ", ") + searched[i];
    return line + ")";
}

AssetFolder FindAssetFolder(const std::string& environment, const std::string& programFolder) {
    AssetFolder result;
    if (!environment.empty()) {
        result.path = environment;
        result.origin = "BOPPLE_ASSETS";
        result.searched.push_back(environment);
        return result;
    }
    if (programFolder.empty())
        return result;
    const fs::path program(programFolder);
    const std::pair<fs::path, const char*> places[] = {
        {program / "assets", "beside the program"},
        {program / ".." / "share" / "bopple", "installed"},
    };
    for (const auto& [place, origin] : places) {
        // Resolves ".." in the text alone: a program in /opt/b/bin gives /opt/b/share/bopple as
        // the installed place.
        const std::string folder = place.lexically_normal().string();
        result.searched.push_back(folder);
        // With an error code is_directory does not throw; a place that cannot be examined counts
        // as absent.
        std::error_code ignored;
        if (fs::is_directory(folder, ignored)) {
            result.path = folder;
            result.origin = origin;
            return result;
        }
    }
    return result;
}

AssetFolder FindAssetFolder() {
    const char* environment = std::getenv("BOPPLE_ASSETS");
    std::string programFolder;
    // SDL allocates this string, so it is freed here. Null leaves programFolder empty, and then
    // only the environment can give a folder.
    if (char* base = SDL_GetBasePath()) {
        programFolder = base;
        SDL_free(base);
    }
    return FindAssetFolder(environment ? environment : "", programFolder);
}

} // namespace bopple
