#pragma once
#include <string>
#include <utility>
#include <vector>

namespace bopple {

// One text of the game in every language it has: index 0 Japanese, 1 English.
struct TextResources {
    TextResources(std::string id, std::vector<std::string> text)
        : ID(std::move(id)), Text(std::move(text)) {}

    std::string ID;
    std::vector<std::string> Text;
};

} // namespace bopple
