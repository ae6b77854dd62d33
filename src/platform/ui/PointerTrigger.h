#pragma once
// Pointer event triggers: a list of entries, each a pointer event kind with
// its handler. A pointer-down entry runs the moment a pointer goes down on
// the object (or on a child without a trigger of its own).
#include "platform/scene/Component.h"

#include <functional>
#include <vector>

namespace bopple {

enum class PointerEventKind { PointerDown, PointerUp, PointerClick };

struct PointerTriggerEntry {
    PointerEventKind kind = PointerEventKind::PointerDown;
    std::function<void()> handler;
};

class PointerTrigger : public Component {
public:
    std::vector<PointerTriggerEntry> triggers;

    // Runs the handlers of that kind; returns whether there were any.
    bool Fire(PointerEventKind kind);
};

} // namespace bopple
