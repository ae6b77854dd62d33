/*
 * Fits the camera's viewport to the screen when the object wakes, then sets the frame rate and
 * lowers the resolution if the screen is taller than the design. Both sides shrink by one factor,
 * so the viewport worked out beforehand still fits, apart from rounding.
 */
#include "presentation/camera_object.h"

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Services.h"

#include <algorithm>

namespace bopple {

namespace {
constexpr int kFrameRate = 60;
}

ViewportRect camera_object::calcAspect(float width, float height) const {
    const Screen& screen = GetServices().screen;
    // A screen or a shape of no size has nothing to fit.
    if (width <= 0.0f || height <= 0.0f || screen.width <= 0 || screen.height <= 0)
        return ViewportRect{};
    const float design = width / height;
    const float shape = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float a = shape / design;
    // For 1080 x 2400, `a` is 0.45 / 0.5625 = 0.8: the view takes 0.8 of the height, starting at
    // 0.1.
    if (a < 1.0f) // narrower than the design: bars above and below
        return ViewportRect{0.0f, (1.0f - a) / 2.0f, 1.0f, a};
    return ViewportRect{(1.0f - 1.0f / a) / 2.0f, 0.0f, 1.0f / a, 1.0f};
}

void camera_object::Awake() {
    if (auto* camera = Object().GetComponent<Camera>())
        camera->rect = calcAspect(x_aspect, y_aspect);
    Screen& screen = GetServices().screen;
    screen.targetFrameRate = kFrameRate;
    if (screen.height <= 0)
        return;
    // The cap at 1 prevents enlarging; 1080 x 2400 gives 0.8, hence 864 x 1920.
    const float scale = std::min(y_aspect / static_cast<float>(screen.height), 1.0f);
    screen.SetResolution(static_cast<int>(static_cast<float>(screen.width) * scale),
                         static_cast<int>(static_cast<float>(screen.height) * scale), true,
                         kFrameRate);
}

} // namespace bopple
