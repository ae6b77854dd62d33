#pragma once
// From a camera's viewport (screen fractions from the lower left) to the
// window's pixels, and from the window's own coordinates (what mouse and
// touch events give) to the pixels of its GL surface.
#include "platform/input/PointerEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/Viewport.h"

#include <glm/glm.hpp>

namespace bopple {

// The camera's rect on a drawable of `drawable` pixels, GL's way (from the
// lower left). Edges are rounded on their own, so bars either side of a
// centred picture are equal and the picture meets the window's edges.
Viewport ViewportFromCameraRect(const ViewportRect& rect, glm::ivec2 drawable);

// The same rectangle y down, from the top left (what WindowToCanvas takes).
PixelRect PixelRectOf(const Viewport& viewport, int drawableHeight);

// A position in window coordinates to drawable pixels (they differ on a
// high-density display); an empty window maps everything to the origin.
glm::vec2 WindowToDrawable(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);

} // namespace bopple
