#include "platform/render/MultisampleTarget.h"

#include <algorithm>
#include <string>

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

// On the desktop the picture's colour is a multisampled texture, and a rect
// is resolved by drawing it into the window with a shader that averages each
// pixel's samples. A frame costs the same as with glBlitFramebuffer's
// resolve, but the first one does not: Mesa's software driver compiles its
// blit's resolve shader afresh at every start (35-60 ms at 1080 x 1920, in
// the frame where something first stands on the table), where its shader
// cache keeps ours. WebGL 2 has no multisampled textures: there the picture
// is a renderbuffer and the rect is blitted.
#ifdef __EMSCRIPTEN__
[[maybe_unused]] constexpr bool kResolveByDrawing = false;
#else
constexpr bool kResolveByDrawing = true;
#endif

// One triangle over the whole window (from the vertex's number alone); the
// scissor keeps it to the rect.
const char* const kResolveVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The mean of the pixel's samples, summed in their order as GL's own resolve
// does; SUM_OF_SAMPLES is that sum written out (a loop is slower on Mesa's
// software driver).
const char* const kResolveFragment = R"(
uniform highp sampler2DMS picture;
out vec4 colour;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    colour = (SUM_OF_SAMPLES) / float(SAMPLES);
}
)";

} // namespace

MultisampleTarget::~MultisampleTarget() {
    Release();
    glDeleteVertexArrays(1, &resolveVertices_);
}

void MultisampleTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    if (colorIsTexture_)
        glDeleteTextures(1, &color_);
    else
        glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &resolvedFramebuffer_);
    glDeleteRenderbuffers(1, &resolvedColor_);
    framebuffer_ = color_ = depth_ = resolvedFramebuffer_ = resolvedColor_ = 0;
    colorIsTexture_ = false;
    width_ = height_ = samples_ = 0;
    colorWidth_ = colorHeight_ = colorSamples_ = 0;
}

bool MultisampleTarget::Reserve(int width, int height, std::string& why) {
    while (!Holds(width, height) && !failed_ && width > 0 && height > 0)
        ReservePart(width, height, why);
    return Holds(width, height);
}

void MultisampleTarget::ReservePart(int width, int height, std::string& why) {
    if (failed_ || width <= 0 || height <= 0 || Holds(width, height))
        return;
    if (color_ && !framebuffer_ && width == colorWidth_ && height == colorHeight_) {
        ReserveRest(width, height, why);
        return;
    }
    Release();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int samples = std::min(kSamples, static_cast<int>(most));
    if (samples < 2) {
        failed_ = true;
        why = "multisampling: the GL driver offers no multisampled framebuffers; the scene's "
              "edges are drawn unsmoothed";
        return;
    }
    colorIsTexture_ = false;
#ifndef __EMSCRIPTEN__
    GLint textureMost = 0;
    glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &textureMost);
    colorIsTexture_ = kResolveByDrawing && !resolveFailed_ && textureMost >= samples;
    if (colorIsTexture_) {
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, color_);
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, kColorFormat, width, height,
                                GL_TRUE);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    }
#endif
    if (!colorIsTexture_) {
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, kColorFormat, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    colorWidth_ = width;
    colorHeight_ = height;
    colorSamples_ = samples;
}

void MultisampleTarget::ReserveRest(int width, int height, std::string& why) {
    const int samples = colorSamples_;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
#ifndef __EMSCRIPTEN__
    if (colorIsTexture_)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                               color_, 0);
#endif
    if (!colorIsTexture_)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // (Built with the picture bound: measured a little faster on Mesa's
    // software driver than built before it.)
    if (colorIsTexture_ && !BuildResolve(samples, why)) {
        // Without its program the picture is a renderbuffer, blitted: made
        // again from its colour at the next part.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        Release();
        return;
    }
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
        return;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
}

void MultisampleTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

bool MultisampleTarget::BuildResolve(int samples, std::string& why) {
    if (resolveSamples_ == samples)
        return true;
    resolveSamples_ = 0;
    if (resolveFailed_)
        return false;
    std::string sum = "texelFetch(picture, at, 0)";
    for (int i = 1; i < samples; ++i)
        sum += " + texelFetch(picture, at, " + std::to_string(i) + ")";
    const std::string fragment = "#define SAMPLES " + std::to_string(samples) +
                                 "\n#define SUM_OF_SAMPLES " + sum + "\n" + kResolveFragment;
    std::string error;
    if (!resolve_.Build("multisample resolve", kResolveVertex, fragment.c_str(), error,
                        programs_)) {
        resolveFailed_ = true;
        why = "multisampling: " + error + "; the picture is resolved by blitting";
        return false;
    }
    resolvePicture_ = resolve_.Uniform("picture");
    if (!resolveVertices_)
        glGenVertexArrays(1, &resolveVertices_);
    resolveSamples_ = samples;
    return true;
}

void MultisampleTarget::Resolve(const Viewport& rect, GLuint window) const {
#ifndef __EMSCRIPTEN__
    if (colorIsTexture_) {
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        glViewport(0, 0, width_, height_);
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect.x, rect.y, rect.width, rect.height);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glUseProgram(resolve_.Id());
        glUniform1i(resolvePicture_, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, color_);
        glBindVertexArray(resolveVertices_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        glUseProgram(0);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        return;
    }
#endif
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
