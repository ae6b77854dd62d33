/*
 * Builds the names that tell players' copies apart.
 */
#include "content/ScenePaths.h"

namespace bopple {

std::string ScenePaths::PlayerCopy(std::string_view name, int player) {
    // Copied first, as string_view cannot be joined with +.
    return std::string(name) + "_" + std::to_string(player);
}

} // namespace bopple
