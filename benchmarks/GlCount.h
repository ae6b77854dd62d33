#pragma once
// What one frame asks of the GL, counted on the desktop as the browser's
// tests count it on the web: every GL entry point the game calls is wrapped
// (libepoxy's dispatch pointers are swapped for counting ones), and, where
// the driver has GL_ARB_pipeline_statistics_query, the fragment-shader
// invocations the frame cost, against the window's pixels (the overdraw).
#include <cstdint>

namespace bopple {

struct GlFrameCount {
    long calls = 0;
    long draws = 0;
    long canvasBinds = 0; // framebuffer 0 bound for drawing
    long otherBinds = 0;  // any other framebuffer bound for drawing
    long blits = 0;
    long programs = 0;           // glUseProgram
    long uniforms = 0;           // glUniform*
    long queries = 0;            // glGet*, glIsEnabled, glCheckFramebufferStatus, glReadPixels
    long uploads = 0;            // glTexImage*, glTexSubImage*, glBufferData
    std::uint64_t fragments = 0; // fragment-shader invocations (0 without the extension)
};

class GlCounter {
public:
    // Wraps the GL entry points (a context is current). Once a process.
    GlCounter();
    ~GlCounter();
    GlCounter(const GlCounter&) = delete;
    GlCounter& operator=(const GlCounter&) = delete;

    bool CountsFragments() const { return fragmentQuery_ != 0; }
    // Counts the calls between the two, and the fragments they shaded.
    void Begin();
    GlFrameCount End();

private:
    unsigned fragmentQuery_ = 0;
};

} // namespace bopple
