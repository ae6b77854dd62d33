// The multisampled picture: a rect is resolved into the same rect of the
// window, to the byte what GL's own resolve gives, and the window outside
// it is left as it was.
#include "platform/render/MultisampleTarget.h"
#include "platform/render/GlProgram.h"
#include "support/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace bopple::test {
namespace {

// A slanted triangle in colours that vary over it: its edges cut pixels at
// every angle, so the samples of a pixel differ.
const char* const kVertex = R"(#version 330 core
const vec2 corners[3] = vec2[3](vec2(-0.9, -0.7), vec2(0.8, -0.95), vec2(-0.2, 0.85));
out vec3 vColour;
void main() {
    vec2 c = corners[gl_VertexID];
    vColour = vec3(0.5 + 0.5 * c, 0.3);
    gl_Position = vec4(c, 0.0, 1.0);
}
)";
const char* const kFragment = R"(#version 330 core
precision highp float;
in vec3 vColour;
out vec4 colour;
void main() { colour = vec4(vColour, 1.0); }
)";

TEST(MultisampleTarget, ARectResolvesAsGlWouldAndNothingElseIsTouched) {
    RenderContext context(96, 80);
    GlTestContext& gl = *context;
    if (!gl.ok)
        GTEST_SKIP() << gl.error;
    RenderContext::Unchecked([&] {
        MultisampleTarget target;
        std::string why;
        if (!target.Reserve(gl.width, gl.height, why))
            GTEST_SKIP() << "no multisampling here: " << why;
        GlProgram program;
        std::string error;
        ASSERT_TRUE(program.Build("slanted", kVertex, kFragment, error)) << error;
        GLuint vertices = 0;
        glGenVertexArrays(1, &vertices);

        target.Bind();
        GLint picture = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &picture);
        glViewport(0, 0, gl.width, gl.height);
        glClearColor(0.1f, 0.2f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program.Id());
        glBindVertexArray(vertices);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glUseProgram(0);

        const Viewport rect{10, 6, 70, 64};
        const auto clearWindow = [&] {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDisable(GL_SCISSOR_TEST);
            glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        };
        clearWindow();
        target.Resolve(rect, 0);
        const Picture ours = Picture::Read(gl);

        clearWindow();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(picture));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, rect.x, rect.y,
                          rect.x + rect.width, rect.y + rect.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const Picture gls = Picture::Read(gl);
        glDeleteVertexArrays(1, &vertices);

        int outside = 0, blended = 0, differ = 0;
        for (int y = 0; y < gl.height; ++y)
            for (int x = 0; x < gl.width; ++x) {
                const int fromBottom = gl.height - 1 - y;
                const bool in = x >= rect.x && x < rect.x + rect.width && fromBottom >= rect.y &&
                                fromBottom < rect.y + rect.height;
                const Rgb c = ours.At(x, y);
                differ += c.Distance(gls.At(x, y)) > 0 ? 1 : 0;
                if (!in)
                    outside += c.r == 255 && c.g == 0 && c.b == 255 ? 0 : 1;
                // An edge pixel over the background is neither the
                // background (blue 153) nor the triangle (blue 77).
                else if (c.b > 80 && c.b < 150)
                    ++blended;
            }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(outside, 0);
        EXPECT_GT(blended, 20) << "the edges are smoothed";
    });
}

} // namespace
} // namespace bopple::test
