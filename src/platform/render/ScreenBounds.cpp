/*
 * Projects boxes through the view-projection matrix and gathers the part of the screen they can
 * touch. AddBox first turns away a box outside the view, then widens a running low and high
 * corner, and AddQuad sends a flat quad down the same path. Rect turns the gathered range into
 * whole pixels, so it is asked after the things have been added.
 */
#include "platform/render/ScreenBounds.h"

#include <algorithm>
#include <cmath>

namespace bopple {

ScreenBounds::ScreenBounds(const glm::mat4& viewProjection, const Viewport& viewport)
    : viewProjection_(viewProjection), viewport_(viewport) {}

bool ScreenBounds::AddBox(const glm::mat4& model, const glm::vec3& low, const glm::vec3& high) {
    const glm::mat4 toClip = viewProjection_ * model;
    glm::vec4 corners[8];
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p{(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y,
                          (i & 4) ? high.z : low.z};
        corners[i] = toClip * glm::vec4(p, 1.0f);
    }
    // Outside when every corner is beyond the same one of the six planes.
    for (int axis = 0; axis < 3; ++axis) {
        // Compared in clip space, before the division by w, so that corners behind the eye are
        // judged rightly too. A box whose corners lie beyond different planes is kept even if it
        // misses the view, which only makes the rect larger.
        bool allBelow = true, allAbove = true;
        for (const glm::vec4& c : corners) {
            allBelow = allBelow && c[axis] < -c.w;
            allAbove = allAbove && c[axis] > c.w;
        }
        if (allBelow || allAbove)
            return false;
    }
    constexpr float kNear = 1e-4f;
    for (const glm::vec4& c : corners) {
        // Dividing by a w near or below zero would throw the corner far off or mirror it. Nothing
        // resets whole_, so later boxes cannot narrow the rect again.
        if (c.w <= kNear) {
            whole_ = true;
            return true;
        }
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        // The first corner sets both ends: growing from the zero defaults would pull the middle of
        // the view into the rect.
        low_ = any_ ? glm::min(low_, ndc) : ndc;
        high_ = any_ ? glm::max(high_, ndc) : ndc;
        any_ = true;
    }
    return true;
}

bool ScreenBounds::AddQuad(const glm::vec3& centre, const glm::vec3& halfA,
                           const glm::vec3& halfB) {
    // The third column stays zero, so the box's depth collapses onto the quad: corner (1, -1, 1)
    // lands at centre + halfA - halfB.
    glm::mat4 onQuad(0.0f);
    onQuad[0] = glm::vec4(halfA, 0.0f);
    onQuad[1] = glm::vec4(halfB, 0.0f);
    onQuad[3] = glm::vec4(centre, 1.0f);
    return AddBox(onQuad, glm::vec3(-1.0f), glm::vec3(1.0f));
}

Viewport ScreenBounds::Rect(int margin) const {
    if (whole_)
        return viewport_;
    if (!any_)
        return {viewport_.x, viewport_.y, 0, 0};
    // Clamping first keeps far-off corners within the range of an int. With origin 0 and size
    // 1080, 0.5 becomes 0.75 * 1080 = 810.
    const auto px = [&](float ndc, int origin, int size) {
        return origin + (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(size);
    };
    const int x0 =
        std::max(viewport_.x,
                 static_cast<int>(std::floor(px(low_.x, viewport_.x, viewport_.width))) - margin);
    const int y0 =
        std::max(viewport_.y,
                 static_cast<int>(std::floor(px(low_.y, viewport_.y, viewport_.height))) - margin);
    const int x1 =
        std::min(viewport_.x + viewport_.width,
                 static_cast<int>(std::ceil(px(high_.x, viewport_.x, viewport_.width))) + margin);
    const int y1 =
        std::min(viewport_.y + viewport_.height,
                 static_cast<int>(std::ceil(px(high_.y, viewport_.y, viewport_.height))) + margin);
    if (x1 <= x0 || y1 <= y0)
        return {viewport_.x, viewport_.y, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace bopple
