/*
 * Converts between camera fractions, GL pixels, top-down pixels and window coordinates, with plain
 * functions that keep no state.
 */
#include "platform/window/WindowViewport.h"

#include <cmath>

namespace bopple {

namespace {

int Edge(float fraction, int pixels) {
    return static_cast<int>(std::lround(fraction * static_cast<float>(pixels)));
}

} // namespace

// On 101 pixels, a half ending at 0.5 and one starting there both round to 51, so they meet
// without gap or overlap.
Viewport ViewportFromCameraRect(const ViewportRect& rect, glm::ivec2 drawable) {
    if (drawable.x <= 0 || drawable.y <= 0)
        return {};
    const int left = Edge(rect.x, drawable.x);
    const int right = Edge(rect.x + rect.width, drawable.x);
    const int bottom = Edge(rect.y, drawable.y);
    const int top = Edge(rect.y + rect.height, drawable.y);
    if (right <= left || top <= bottom)
        return {left, bottom, 0, 0};
    return {left, bottom, right - left, top - bottom};
}

// On a drawable 100 high, y 10 and height 30 give a top of 60.
PixelRect PixelRectOf(const Viewport& viewport, int drawableHeight) {
    return {static_cast<float>(viewport.x),
            static_cast<float>(drawableHeight - viewport.y - viewport.height),
            static_cast<float>(viewport.width), static_cast<float>(viewport.height)};
}

glm::vec2 WindowToDrawable(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0)
        return glm::vec2(0.0f);
    // Multiplied before dividing: 50 in a window of 100 is 100 on a drawable of 200.
    return windowPoint * glm::vec2(drawableSize) / glm::vec2(windowSize);
}

} // namespace bopple
