#pragma once
// The rectangle of a UI object in canvas units, centred on the object's
// local origin (the object's transform places and turns it).
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace bopple {

class UiRect : public Component {
public:
    explicit UiRect(glm::vec2 size = {100.0f, 100.0f}) : size(size) {}
    glm::vec2 size;
    // Whether pointers hit this rectangle (a blocking panel, a button's face).
    bool raycastTarget = true;
};

} // namespace bopple
