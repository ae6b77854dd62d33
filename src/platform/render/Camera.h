#pragma once
// The scene camera: its object's pose is the view; a viewport rectangle in
// screen fractions (from the lower left corner) and a perspective lens.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace bopple {

struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
    bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
public:
    ViewportRect rect;
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.05f;
    float farClip = 100.0f;
    glm::vec4 background{0.12f, 0.10f, 0.16f, 1.0f};
};

} // namespace bopple
