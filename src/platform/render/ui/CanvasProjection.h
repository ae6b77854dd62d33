#pragma once
// How the canvas is laid over the viewport. Canvas units run from the
// canvas centre, +y up; the design size fills the viewport (the window has
// letterboxed it already). The canvas's +z points away from the viewer.
//
// A part tilted out of the canvas plane (a popup swinging in about x or y)
// is seen in mild perspective, from a viewer straight in front of that part's
// own centre: the swing looks 3D and a part turned exactly edge-on is a line,
// as the hit testing sees it.
#include "platform/render/Viewport.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bopple {

// How far in front of the canvas the viewer of a tilted part stands.
inline constexpr float kCanvasViewerDistance = 2500.0f;

// Clip space from canvas units, seen from in front of `pivot`.
glm::mat4 ClipFromCanvas(glm::vec2 designSize, glm::vec2 pivot,
                         float viewerDistance = kCanvasViewerDistance);

// Whether a rotation turns a plane out of the canvas plane (anything but a
// turn about z).
bool TiltsOutOfPlane(const glm::quat& rotation);

// Whether a rect placed by `canvasFromRect` is seen edge-on or squashed to
// nothing (the same test the hit testing makes).
bool IsEdgeOn(const glm::mat4& canvasFromRect);

// Canvas pixels per canvas unit on that viewport.
float PixelsPerUnit(const Viewport& viewport, glm::vec2 designSize);

// A rectangle of window pixels, GL's way (from the lower left corner).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    PixelRect Intersect(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

// The window pixels a rect of `size` (centred on its origin) covers, as the
// bounding box of its corners.
PixelRect PixelBounds(const glm::mat4& clipFromRect, glm::vec2 size, const Viewport& viewport);

} // namespace bopple
