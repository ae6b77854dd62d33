#include "platform/render/WindowFramebuffer.h"

#include "platform/render/Gl.h"

#include <algorithm>

namespace bopple {

void BindWindowFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ClearWindow(const Viewport& rect) {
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
    return std::max(1, static_cast<int>(samples));
}

} // namespace bopple
