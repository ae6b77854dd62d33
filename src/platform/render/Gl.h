#pragma once
// The GL functions the renderer calls: OpenGL 3.3 core through libepoxy's
// loader on the desktop, the browser's WebGL 2 (OpenGL ES 3.0) on the web.
// The renderer uses only what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
