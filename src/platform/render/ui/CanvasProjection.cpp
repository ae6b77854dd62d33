#include "platform/render/ui/CanvasProjection.h"

#include <algorithm>
#include <cmath>

namespace bopple {

namespace {

// As in the hit testing: the sine of the angle between a rect's plane and the
// viewer's ray below which it counts as edge-on.
constexpr float kEdgeOn = 1.0e-4f;
// How far a turned plane's normal may lean off the canvas normal and still
// count as lying in the canvas.
constexpr float kFlat = 1.0e-6f;

} // namespace

glm::mat4 ClipFromCanvas(glm::vec2 designSize, glm::vec2 pivot, float viewerDistance) {
    // A point (x, y, z) is seen at pivot + (xy - pivot) / w with w = 1 + z / d:
    // in homogeneous form (x + pivot.x z / d, y + pivot.y z / d, 0, w), then
    // scaled so that the design's edges are the viewport's.
    const glm::vec2 toNdc = 2.0f / designSize;
    const float perD = 1.0f / viewerDistance;
    glm::mat4 m(0.0f);
    m[0][0] = toNdc.x;
    m[1][1] = toNdc.y;
    m[2][0] = pivot.x * perD * toNdc.x;
    m[2][1] = pivot.y * perD * toNdc.y;
    m[2][3] = perD;
    m[3][3] = 1.0f;
    return m;
}

bool TiltsOutOfPlane(const glm::quat& rotation) {
    const glm::vec3 normal = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return std::abs(normal.x) > kFlat || std::abs(normal.y) > kFlat;
}

bool IsEdgeOn(const glm::mat4& canvasFromRect) {
    const glm::vec3 xAxis(canvasFromRect[0]);
    const glm::vec3 yAxis(canvasFromRect[1]);
    const float det = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    return std::abs(det) <= kEdgeOn * glm::length(xAxis) * glm::length(yAxis);
}

float PixelsPerUnit(const Viewport& viewport, glm::vec2 designSize) {
    return std::min(static_cast<float>(viewport.width) / designSize.x,
                    static_cast<float>(viewport.height) / designSize.y);
}

PixelRect PixelRect::Intersect(const PixelRect& other) const {
    const int left = std::max(x, other.x);
    const int bottom = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width);
    const int top = std::min(y + height, other.y + other.height);
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

PixelRect PixelBounds(const glm::mat4& clipFromRect, glm::vec2 size, const Viewport& viewport) {
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                                   glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)}) {
        const glm::vec4 clip = clipFromRect * glm::vec4(corner * size, 0.0f, 1.0f);
        if (clip.w <= 0.0f)
            return {viewport.x, viewport.y, viewport.width, viewport.height};
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec2 pixel = glm::vec2(viewport.x, viewport.y) +
                                (ndc * 0.5f + 0.5f) * glm::vec2(viewport.width, viewport.height);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    const int x0 = static_cast<int>(std::floor(low.x + 0.5f));
    const int y0 = static_cast<int>(std::floor(low.y + 0.5f));
    const int x1 = static_cast<int>(std::floor(high.x + 0.5f));
    const int y1 = static_cast<int>(std::floor(high.y + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace bopple
