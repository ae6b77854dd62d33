/*
 * Binds, clears, measures and reads back the default framebuffer, GL name 0. ClearWindow works on
 * whatever is bound, so BindWindowFramebuffer comes first. WindowSamples and ReadWindowPixels bind
 * the window themselves and leave it bound.
 */
#include "platform/render/WindowFramebuffer.h"

#include "platform/render/Gl.h"

#include <algorithm>

namespace bopple {

void BindWindowFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ClearWindow(const Viewport& rect) {
    // glClear obeys the scissor box and the write masks, so settings left from earlier drawing
    // could keep parts of the old picture.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

int WindowSamples() {
    GLint samples = 0;
    BindWindowFramebuffer();
    glGetIntegerv(GL_SAMPLES, &samples);
    // GL reports 0 for a window without multisampling.
    return std::max(1, static_cast<int>(samples));
}

std::vector<unsigned char> ReadWindowPixels(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    GLint samples = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &samples);
    GLuint framebuffer = 0, colour = 0;
    if (samples > 1) {
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &framebuffer);
        // Only the draw side moves to the new framebuffer; the read side stays on the window, so
        // the blit resolves from one into the other.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colour);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    }
    // An alignment of 8 would pad a row of 3 pixels from 12 to 16 bytes, more than rgba has room
    // for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colour);
    }
    return rgba;
}

} // namespace bopple
