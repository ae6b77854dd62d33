#pragma once
// The pixel size a canvas draws at: its size on the page (CSS pixels) times
// the display's pixel ratio, so that a phone's screen is drawn at its own
// density; rounded, at least 1 x 1, and scaled down in shape when its longer
// side would pass what a GL surface is allowed.
#include <glm/glm.hpp>

namespace bopple {

inline constexpr int kMaxBackingSide = 4096;

glm::ivec2 BackingSize(glm::dvec2 cssSize, double pixelRatio, int maxSide = kMaxBackingSide);

} // namespace bopple
