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

// A browser's GL may resolve a multisampled picture into the page's canvas
// whole, whatever rect is asked (ANGLE turns the blit into a resolve of the
// render pass), which would blank the canvas outside the rect: there the
// rect is resolved into a picture of our own first and copied from it.
#ifdef __EMSCRIPTEN__
constexpr bool kResolveThroughOwnPicture = true;
#else
constexpr bool kResolveThroughOwnPicture = false;
#endif

} // namespace

MultisampleTarget::~MultisampleTarget() {
    Release();
}

void MultisampleTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &resolvedFramebuffer_);
    glDeleteRenderbuffers(1, &resolvedColor_);
    framebuffer_ = color_ = depth_ = resolvedFramebuffer_ = resolvedColor_ = 0;
    width_ = height_ = samples_ = 0;
}

bool MultisampleTarget::Reserve(int width, int height, std::string& why) {
    if (failed_ || width <= 0 || height <= 0)
        return false;
    if (framebuffer_ && width == width_ && height == height_)
        return true;
    Release();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int samples = std::min(kSamples, static_cast<int>(most));
    if (samples < 2) {
        failed_ = true;
        why = "multisampling: the GL driver offers no multisampled framebuffers; the scene's "
              "edges are drawn unsmoothed";
        return false;
    }
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, kColorFormat, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && kResolveThroughOwnPicture) {
        glGenRenderbuffers(1, &resolvedColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, kColorFormat, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &resolvedFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolvedColor_);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        Release();
        failed_ = true;
        why = "multisampling: a " + std::to_string(samples) +
              "-sample framebuffer is not complete on this GL driver; the scene's edges are "
              "drawn unsmoothed";
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void MultisampleTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void MultisampleTarget::Resolve(const Viewport& rect, GLuint window) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
    glDisable(GL_SCISSOR_TEST);
    const int x1 = rect.x + rect.width;
    const int y1 = rect.y + rect.height;
    if (resolvedFramebuffer_) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
        glBlitFramebuffer(rect.x, rect.y, x1, y1, rect.x, rect.y, x1, y1, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
    }
    glBlitFramebuffer(rect.x, rect.y, x1, y1, rect.x, rect.y, x1, y1, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, window);
}

} // namespace bopple
