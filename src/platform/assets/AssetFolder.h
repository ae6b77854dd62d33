#pragma once
// Where the game's assets (sound/NAME.ogg, ...) are, found the way an
// installed program finds its files, in this order:
//   1. the folder the environment's BOPPLE_ASSETS names (whether or not it is
//      there: asked for by name, it is what is used);
//   2. "assets" beside the program: a build folder, or an unpacked archive;
//   3. "../share/bopple" from the program's folder: the program installed in
//      <prefix>/bin, wherever that prefix has been moved since.
// Nothing of the build is written into the program: a copy of it elsewhere
// finds its own assets or none.
#include <string>
#include <vector>

namespace bopple {

struct AssetFolder {
    // The folder chosen; empty when none of the places searched is there.
    std::string path;
    // Why it was chosen ("BOPPLE_ASSETS", "beside the program", "installed").
    std::string origin;
    // Every folder looked at, in order.
    std::vector<std::string> searched;

    bool Found() const { return !path.empty(); }
    // One line for the log: the folder and why, or every folder searched.
    std::string Describe() const;
};

// The search itself: `environment` is BOPPLE_ASSETS' value (empty when
// unset), `programFolder` the folder the program runs from.
AssetFolder FindAssetFolder(const std::string& environment, const std::string& programFolder);

// The search for this program: the environment, and the program's folder as
// SDL finds it.
AssetFolder FindAssetFolder();

} // namespace bopple
