#pragma once
// The game camera's letterbox: keeps the 1080 x 1920 design shape on any
// screen with bars at the sides or above and below, aims at 60 frames a
// second and asks for a resolution no taller than the design.
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace bopple {

class camera_object : public Component {
public:
    float x_aspect = 1080.0f;
    float y_aspect = 1920.0f;

    // The viewport that shows a `width` x `height` shape whole and centred
    // on the current screen.
    ViewportRect calcAspect(float width, float height) const;

    void Awake() override;
};

} // namespace bopple
