/*
 * Appends a number to a base name, for objects that exist in several numbered copies.
 */
#include "content/ScenePaths.h"

namespace bopple::paths {

// Valid for n from 1 to 5: BuildGameList makes six rows and leaves the first unnumbered.
std::string InfoGame(int n) {
    return std::string(kInfoGame) + " (" + std::to_string(n) + ")";
}

std::string PlayerCopy(const char* name, int player) {
    return std::string(name) + "_" + std::to_string(player);
}

} // namespace bopple::paths
