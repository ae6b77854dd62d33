#pragma once
// A picture the 3D scene's objects are drawn into before they reach the
// window: four samples a pixel, so that the heads' and the ball's edges are
// smooth, then resolved into the window's framebuffer. It holds only the
// rect of the window that is drawn (its lower left corner is the rect's),
// and grows, in steps, as larger rects are asked for: at four samples a
// pixel, with depth, the whole window would be 32 bytes a pixel.
#include "platform/render/Viewport.h"

#include "platform/render/Gl.h"

#include <glm/glm.hpp>

#include <string>

namespace bopple {

class MultisampleTarget {
public:
    static constexpr int kSamples = 4;

    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Makes sure the picture is at least `size` pixels, for a window of
    // `window` pixels: grown (never shrunk while the window keeps its size)
    // to whole quarters of the window, so that a growing rect remakes it a
    // few times at most. True when it is; false where no picture can be
    // made (said once in `why`). Leaves the framebuffer bindings as they
    // were.
    bool Reserve(glm::ivec2 size, glm::ivec2 window, std::string& why);
    // False once the GL has shown it cannot multisample.
    bool Usable() const { return !failed_; }
    // Binds the picture for drawing.
    void Bind() const;
    // Resolves the picture's lower left `rect.width` × `rect.height` pixels
    // into `rect` of `window`, and binds `window` for drawing and reading.
    void Resolve(const Viewport& rect, GLuint window) const;
    int Samples() const { return samples_; }
    glm::ivec2 Size() const { return {width_, height_}; }

private:
    void Release();
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    // Where the rect is resolved first, on GLs that resolve whole (see the .cpp).
    GLuint resolvedFramebuffer_ = 0;
    GLuint resolvedColor_ = 0;
    int width_ = 0, height_ = 0;
    glm::ivec2 window_{0};
    int samples_ = 0;
    bool failed_ = false;
};

} // namespace bopple
