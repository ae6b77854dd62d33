#include "platform/render/MultisampleTarget.h"

#include <algorithm>

namespace bopple {

namespace {

// The picture's colour format. GL ES (the browser's WebGL 2) resolves a
// multisampled picture only into a framebuffer of the same format, and the
// page's canvas has no alpha channel; desktop GL converts.
#ifdef __EMSCRIPTEN__
constexpr GLenum kColorFormat = GL_RGB8;
#else
constexpr GLenum kColorFormat = GL_RGBA8;
#endif

} // namespace

MultisampleTarget::~MultisampleTarget() {
    Release();
}

void MultisampleTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
}

bool MultisampleTarget::Begin(int width, int height, GLuint window, std::string& why) {
    if (failed_ || width <= 0 || height <= 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        return false;
    }
    if (!framebuffer_ || width != width_ || height != height_) {
        Release();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        const int samples = std::min(kSamples, static_cast<int>(most));
        if (samples < 2) {
            failed_ = true;
            why = "multisampling: the GL driver offers no multisampled framebuffers; the scene's "
                  "edges are drawn unsmoothed";
            glBindFramebuffer(GL_FRAMEBUFFER, window);
            return false;
        }
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, kColorFormat, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width,
                                         height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Release();
            failed_ = true;
            why = "multisampling: a " + std::to_string(samples) +
                  "-sample framebuffer is not complete on this GL driver; the scene's edges are "
                  "drawn unsmoothed";
            glBindFramebuffer(GL_FRAMEBUFFER, window);
            return false;
        }
        width_ = width;
        height_ = height;
        samples_ = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

bool MultisampleTarget::Resolve(const Viewport& viewport, GLuint window) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
    glDisable(GL_SCISSOR_TEST);
    const int x1 = viewport.x + viewport.width;
    const int y1 = viewport.y + viewport.height;
    glBlitFramebuffer(viewport.x, viewport.y, x1, y1, viewport.x, viewport.y, x1, y1,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The depth too, for what is drawn after and tested against the scene;
    // a window whose depth format differs takes none (and is asked once).
    bool depth = false;
    if (!depthRefused_) {
        while (glGetError() != GL_NO_ERROR) {
        }
        glBlitFramebuffer(viewport.x, viewport.y, x1, y1, viewport.x, viewport.y, x1, y1,
                          GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
        depth = glGetError() == GL_NO_ERROR;
        depthRefused_ = !depth;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    return depth;
}

} // namespace bopple
