/*
 * Works out UI tints, text raster sizes and pixel positions from the arguments alone, keeping no
 * state between calls. ProjectedPixels and PixelSnap share ToPixels; when a point lies behind the
 * viewer, one returns nothing and the other a zero shift.
 */
#include "platform/render/ui/UiLook.h"

#include <algorithm>
#include <cmath>

namespace bopple {

glm::vec4 Tint::Apply(glm::vec4 color) const {
    glm::vec3 rgb(color);
    if (grey > 0.0f) {
        const float luma = glm::dot(rgb, glm::vec3(0.299f, 0.587f, 0.114f));
        // Washed out towards a light grey, as a disabled control looks.
        rgb = glm::mix(rgb, glm::vec3(0.35f + 0.45f * luma), grey);
    }
    return {rgb * brightness, color.w};
}

float TextScaleStep(float scale) {
    if (scale >= 1.0f)
        return std::ceil(scale * 4.0f - 1e-3f) / 4.0f;
    // Rounds up to a power of two, so 0.3 gives 0.5; the floor also catches a scale of 0, whose
    // logarithm is minus infinity.
    return std::max(1.0f / 8.0f, std::exp2(std::ceil(std::log2(scale) - 1e-3f)));
}

float ZoomingTextStep(float scale) {
    return std::max(1.0f, TextScaleStep(scale));
}

float GrownTextStep(float needed) {
    return std::exp2(std::ceil(std::log2(std::max(needed, 1.0f)) - 1e-3f));
}

int WorldTextPixels(float seen) {
    if (!(seen > 0.0f))
        return 1;
    constexpr float kStepsPerOctave = 12.0f;
    // Rounding the logarithm makes the steps equal ratios: 100 pixels become 2^(80/12), about 102.
    const float stepped =
        std::exp2(std::round(std::log2(seen) * kStepsPerOctave) / kStepsPerOctave);
    return std::clamp(static_cast<int>(std::lround(stepped)), 4, kMaxTextPixels);
}

namespace {

std::optional<glm::vec2> ToPixels(const glm::vec4& clip, const Viewport& viewport) {
    // Dividing by a w near or below zero would blow the point up or mirror it.
    if (clip.w <= 1e-6f)
        return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2(viewport.x, viewport.y) +
           (ndc * 0.5f + 0.5f) * glm::vec2(viewport.width, viewport.height);
}

} // namespace

std::optional<float> ProjectedPixels(const glm::mat4& clipFromLocal, float length,
                                     const Viewport& viewport) {
    const std::optional<glm::vec2> a = ToPixels(clipFromLocal * glm::vec4(0, 0, 0, 1), viewport);
    const std::optional<glm::vec2> b =
        ToPixels(clipFromLocal * glm::vec4(0, length, 0, 1), viewport);
    if (!a || !b)
        return std::nullopt;
    return glm::length(*b - *a);
}

glm::vec2 PixelSnap(const glm::mat4& clipFromLocal, glm::vec2 quadOffset, glm::vec2 quadSize,
                    const Viewport& viewport) {
    const glm::vec2 corner = quadOffset + glm::vec2(-0.5f, 0.5f) * quadSize;
    const std::optional<glm::vec2> at =
        ToPixels(clipFromLocal * glm::vec4(corner, 0.0f, 1.0f), viewport);
    const std::optional<glm::vec2> right =
        ToPixels(clipFromLocal * glm::vec4(corner + glm::vec2(1, 0), 0.0f, 1.0f), viewport);
    const std::optional<glm::vec2> up =
        ToPixels(clipFromLocal * glm::vec4(corner + glm::vec2(0, 1), 0.0f, 1.0f), viewport);
    if (!at || !right || !up)
        return glm::vec2(0.0f);
    // Pixels per local unit along x and y: the map is linear for a flat part.
    const glm::mat2 pixelsFromLocal(*right - *at, *up - *at);
    const float det = glm::determinant(pixelsFromLocal);
    // A part squashed to a line or a point has no inverse to shift by.
    if (std::abs(det) < 1e-8f)
        return glm::vec2(0.0f);
    // Found in pixels, then taken back to local units: a corner at pixel 10.3, with 2 pixels to
    // the unit, moves by -0.15.
    const glm::vec2 shift = glm::round(*at) - *at;
    return glm::inverse(pixelsFromLocal) * shift;
}

} // namespace bopple
