#pragma once
// The canvas's backing store follows the page: its CSS size (the page gives
// it the whole viewport) times the device's pixel ratio, checked before
// every frame. The game then letterboxes its portrait design into it as it
// does in a window.
#include <glm/glm.hpp>

namespace bopple {

void FitCanvasToPage();
// The backing store's size in pixels, and the canvas's size on the page.
glm::ivec2 CanvasPixels();
glm::ivec2 CanvasCssSize();

} // namespace bopple
