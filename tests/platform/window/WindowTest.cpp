// The window on SDL's offscreen driver: its GL context, the back buffer read
// the right way up, PNG files of it, and a loud failure where SDL cannot
// give a window.
#include "platform/window/Window.h"
#include "platform/render/Png.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace bopple {
namespace {

class OffscreenWindow : public ::testing::Test {
protected:
    void SetUp() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"); }
};

TEST_F(OffscreenWindow, OpensHalfTheDesignWithACoreContextOfAtLeast33) {
    Window window;
    ASSERT_TRUE(window.Open()) << window.Error();
    EXPECT_EQ(window.Driver(), "offscreen");
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(540, 960));
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_TRUE(epoxy_is_desktop_gl());
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    EXPECT_NE(SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_RESIZABLE, 0u);
    window.Close();
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(OffscreenWindow, ReadsTheBackBufferTopRowFirstAndWritesItAsPng) {
    Window window;
    ASSERT_TRUE(window.Open({"test", {1080, 1920}, 0.1f, true})) << window.Error();
    const glm::ivec2 size = window.DrawableSize();
    ASSERT_EQ(size, glm::ivec2(108, 192));
    // Blue everywhere, red on the top quarter (GL counts rows from the bottom).
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, size.y * 3 / 4, size.x, size.y / 4);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const std::vector<unsigned char> rgba = window.ReadBackBuffer();
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size.x * size.y * 4));
    auto pixel = [&](const std::vector<unsigned char>& p, int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * size.x + x) * 4;
        return glm::ivec4(p[at], p[at + 1], p[at + 2], p[at + 3]);
    };
    EXPECT_EQ(pixel(rgba, 5, 2), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(pixel(rgba, 5, size.y - 2), glm::ivec4(0, 0, 255, 255));

    const test::TempFolder folder("window");
    const std::string path = (folder / "back.png").string();
    std::string why;
    ASSERT_TRUE(WritePng(path, size.x, size.y, rgba, &why)) << why;
    int width = 0, height = 0;
    std::vector<std::uint8_t> decoded;
    ASSERT_TRUE(ReadPng(path, width, height, decoded, &why)) << why;
    EXPECT_EQ(width, size.x);
    EXPECT_EQ(height, size.y);
    EXPECT_EQ(decoded, rgba);
}

TEST(WindowFailure, NamesSdlOrGlAndWhatFailed) {
    // The video subsystem stays up once a window has opened in this process.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        GTEST_SKIP() << "SDL's video is up already; run this test on its own";
    // The dummy driver has no GL.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Window window;
    EXPECT_FALSE(window.Open());
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.Error().rfind("GL: cannot load the OpenGL library on the \"dummy\"", 0), 0u)
        << window.Error();

    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    EXPECT_FALSE(window.Open());
    EXPECT_EQ(window.Error().rfind("SDL: cannot start the video subsystem", 0), 0u)
        << window.Error();
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
}

} // namespace
} // namespace bopple
