#pragma once
// An object template: what the scene holds for an object that is made later.
// Instantiating runs the builder on a fresh root object of the template's
// name, so every instance starts with its components in their creation state.
#include <functional>
#include <string>

namespace bopple {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

} // namespace bopple
