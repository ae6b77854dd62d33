#pragma once
// Starts the game from its command line; returns the exit status.
#include <string>
#include <vector>

namespace bopple {

int RunGame(const std::vector<std::string>& args);

} // namespace bopple
