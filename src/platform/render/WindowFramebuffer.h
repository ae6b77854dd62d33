#pragma once
// The window's own framebuffer (the canvas in a browser), into which the
// whole frame is drawn.
#include "platform/render/Viewport.h"

namespace bopple {

// Binds it for drawing and reading.
void BindWindowFramebuffer();
// Clears `rect` of it to black, colour, depth and stencil, whatever the
// scissor and write masks were; leaves the scissor test off, writes on.
void ClearWindow(const Viewport& rect);
// The samples a pixel of it has (1 when it is not multisampled). Asks the
// GL, so it is for a renderer's start, not for a frame.
int WindowSamples();

} // namespace bopple
