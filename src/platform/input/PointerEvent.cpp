#include "platform/input/PointerEvent.h"

#include <algorithm>
#include <utility>

namespace bopple {

std::vector<PointerEvent> PointerQueue::TakeAll() {
    return std::exchange(events_, {});
}

namespace {

// Window pixels per canvas unit; zero for an empty viewport or design.
float PixelsPerUnit(const PixelRect& viewport, glm::vec2 designSize) {
    if (designSize.x <= 0.0f || designSize.y <= 0.0f)
        return 0.0f;
    return std::max(0.0f, std::min(viewport.width / designSize.x, viewport.height / designSize.y));
}

// Where a position lands when there is no viewport (a minimised window): far
// from anything on the canvas.
constexpr glm::vec2 kOffCanvas{-1.0e9f, -1.0e9f};

glm::vec2 Centre(const PixelRect& r) {
    return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
}

} // namespace

PixelRect LetterboxViewport(float windowWidth, float windowHeight, glm::vec2 designSize) {
    if (designSize.x <= 0.0f || designSize.y <= 0.0f)
        return {};
    // The window's limiting side is used whole, so the picture meets its edges exactly.
    glm::vec2 size{windowWidth, windowHeight};
    if (windowWidth * designSize.y > windowHeight * designSize.x)
        size.x = windowHeight * designSize.x / designSize.y;
    else
        size.y = windowWidth * designSize.y / designSize.x;
    return {0.5f * (windowWidth - size.x), 0.5f * (windowHeight - size.y), size.x, size.y};
}

glm::vec2 WindowToCanvas(glm::vec2 windowPixel, const PixelRect& viewport, glm::vec2 designSize) {
    const float scale = PixelsPerUnit(viewport, designSize);
    if (scale == 0.0f)
        return kOffCanvas;
    const glm::vec2 fromCentre = windowPixel - Centre(viewport);
    return {fromCentre.x / scale, -fromCentre.y / scale};
}

glm::vec2 CanvasToWindow(glm::vec2 canvasPosition, const PixelRect& viewport,
                         glm::vec2 designSize) {
    const float scale = PixelsPerUnit(viewport, designSize);
    return Centre(viewport) + glm::vec2(canvasPosition.x, -canvasPosition.y) * scale;
}

} // namespace bopple
