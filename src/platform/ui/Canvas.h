#pragma once
// The UI canvas: its children are UI objects placed in canvas units from the
// centre (+y up) of a design of 1080 x 1920 units.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace bopple {

class Canvas : public Component {
public:
    static constexpr glm::vec2 kDesignSize{1080.0f, 1920.0f};
    glm::vec2 designSize = kDesignSize;
};

} // namespace bopple
