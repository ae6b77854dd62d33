#include "content/ScenePaths.h"

namespace bopple::paths {

std::string InfoGame(int n) {
    return std::string(kInfoGame) + " (" + std::to_string(n) + ")";
}

} // namespace bopple::paths
