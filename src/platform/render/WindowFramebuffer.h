#pragma once
// The window's own framebuffer (the canvas in a browser), which shows the
// frame: drawn straight into it where it is multisampled, else resolved into
// it from the frame's own picture (FrameTarget.h).
#include "platform/render/Viewport.h"

#include <vector>

namespace bopple {

// Binds it for drawing and reading.
void BindWindowFramebuffer();
// Clears `rect` of it to black, colour, depth and stencil, whatever the
// scissor and write masks were; leaves the scissor test off, writes on.
void ClearWindow(const Viewport& rect);
// The samples a pixel of it has (1 when it is not multisampled). Asks the
// GL, so it is for a renderer's start, not for a frame.
int WindowSamples();
// The window's pixels as they are shown, rows from the bottom, RGBA. A
// multisampled window is resolved first into a picture of its own, since a
// read straight from it gives one sample a pixel on some drivers (Mesa's):
// the edges would come out jagged. For screenshots, not for a frame.
std::vector<unsigned char> ReadWindowPixels(int width, int height);

} // namespace bopple
