#pragma once
// A UI button: click listeners (a press and release on it) and an
// interactable flag. Its face is the UiRect of its object.
#include "platform/scene/Component.h"

#include <functional>
#include <vector>

namespace bopple {

class Button : public Component {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Calls every listener, as a click does.
    void Click();

    bool interactable = true;
    // True while a pointer is held down on it (drawn as pressed).
    bool pressed = false;

private:
    std::vector<Listener> listeners_;
};

} // namespace bopple
