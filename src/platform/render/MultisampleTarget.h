#pragma once
// The picture a frame is drawn into before it reaches the window: four
// samples a pixel, so that the heads' and the ball's edges are smooth, then
// resolved into the window's framebuffer. Where multisampled framebuffers
// cannot be had, the frame is drawn straight into the window's, as before.
#include "platform/render/Viewport.h"

#include "platform/render/Gl.h"

#include <string>

namespace bopple {

class MultisampleTarget {
public:
    static constexpr int kSamples = 4;

    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Binds a picture of `size` for drawing (made or remade as the size
    // changes) and returns true; false, with the window's framebuffer
    // `window` left bound, where none can be made (said once in `why`).
    bool Begin(int width, int height, GLuint window, std::string& why);
    // Resolves `viewport` of the picture into the same rect of `window`, and
    // binds `window` for drawing and reading.
    // Its depth goes along where the window's depth has the same format;
    // true when it did.
    bool Resolve(const Viewport& viewport, GLuint window);
    int Samples() const { return samples_; }

private:
    void Release();
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0, height_ = 0;
    int samples_ = 0;
    bool failed_ = false;
    bool depthRefused_ = false;
};

} // namespace bopple
