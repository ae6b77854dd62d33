// The letterboxed viewport on windows of several sizes, through the game
// camera's own fit, and the window's first size on a desktop.
#include "platform/window/WindowViewport.h"
#include "app/ScreenFit.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/window/Window.h"
#include "presentation/camera_object.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bopple {
namespace {

struct CameraScene {
    CameraScene() {
        GameObject& object = scene.CreateObject("Main Camera");
        camera = &object.AddComponent<Camera>();
        object.AddComponent<camera_object>();
    }
    Services services;
    Scene scene{services};
    Camera* camera = nullptr;
};

TEST(LetterboxViewport, TheCameraFitKeepsTheDesignCentredWithEqualBars) {
    struct Case {
        glm::ivec2 window;
        Viewport expected;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}},      // the design's shape: no bars
        {{1080, 1920}, {0, 0, 1080, 1920}},  // the design itself
        {{1000, 960}, {230, 0, 540, 960}},   // wide: bars left and right
        {{540, 1200}, {0, 120, 540, 960}},   // tall: bars above and below
        {{1920, 1080}, {656, 0, 608, 1080}}, // a landscape desktop in full screen
        {{542, 960}, {1, 0, 540, 960}},      // two pixels wide: a pixel bar either side
        {{0, 0}, {0, 0, 0, 0}},              // minimised
    };
    for (const Case& c : cases) {
        CameraScene world;
        const Viewport viewport = FitScreen(world.scene, c.window);
        EXPECT_EQ(world.services.screen.width, c.window.x);
        EXPECT_EQ(world.services.screen.height, c.window.y);
        EXPECT_EQ(viewport, c.expected)
            << c.window.x << "x" << c.window.y << ": got " << viewport.x << "," << viewport.y << " "
            << viewport.width << "x" << viewport.height;
        if (c.window.x <= 0)
            continue;
        // The same rectangle as the pointer mapping's letterbox, within a pixel.
        const PixelRect pointer = LetterboxViewport(
            static_cast<float>(c.window.x), static_cast<float>(c.window.y), Canvas::kDesignSize);
        const PixelRect drawn = PixelRectOf(viewport, c.window.y);
        EXPECT_NEAR(drawn.x, pointer.x, 1.0f);
        EXPECT_NEAR(drawn.y, pointer.y, 1.0f);
        EXPECT_NEAR(drawn.width, pointer.width, 1.0f);
        EXPECT_NEAR(drawn.height, pointer.height, 1.0f);
        // Bars either side are equal.
        EXPECT_LE(std::abs(viewport.x - (c.window.x - viewport.x - viewport.width)), 1);
        EXPECT_LE(std::abs(viewport.y - (c.window.y - viewport.y - viewport.height)), 1);
    }
}

TEST(LetterboxViewport, FittingAgainFollowsAResizedWindow) {
    CameraScene world;
    FitScreen(world.scene, {540, 960});
    EXPECT_EQ(world.camera->rect, (ViewportRect{0, 0, 1, 1}));
    const Viewport wide = FitScreen(world.scene, {1080, 960});
    EXPECT_EQ(wide, (Viewport{270, 0, 540, 960}));
    EXPECT_FLOAT_EQ(world.camera->rect.x, 0.25f);
    EXPECT_FLOAT_EQ(world.camera->rect.width, 0.5f);
    EXPECT_EQ(CameraViewport(world.scene, {1080, 960}), wide);
    // The camera as it is, on another drawable, without refitting.
    EXPECT_EQ(CameraViewport(world.scene, {2160, 1920}), (Viewport{540, 0, 1080, 1920}));
}

TEST(LetterboxViewport, PixelRectsRunFromTheTopAndHighDensityScales) {
    EXPECT_EQ(PixelRectOf({0, 120, 540, 960}, 1200).y, 120.0f);
    EXPECT_EQ(PixelRectOf({0, 100, 540, 960}, 1200).y, 140.0f);
    EXPECT_EQ(WindowToDrawable({270, 480}, {540, 960}, {1080, 1920}), glm::vec2(540, 960));
    EXPECT_EQ(WindowToDrawable({10, 10}, {0, 0}, {1080, 1920}), glm::vec2(0));
}

TEST(FitWindowSize, HalfTheDesignShrinksToTheUsableDesktopKeepingItsShape) {
    struct Case {
        glm::ivec2 usable;
        glm::ivec2 expected;
    };
    const Case cases[] = {
        {{1920, 1040}, {540, 960}}, // fits as it is
        {{1366, 728}, {409, 728}},  // a small laptop: shrunk to its height
        {{400, 2000}, {400, 711}},  // a narrow one: shrunk to its width
        {{0, 0}, {540, 960}},       // no desktop (offscreen): as asked
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitWindowSize({540, 960}, c.usable), c.expected)
            << c.usable.x << "x" << c.usable.y;
    EXPECT_EQ(FitWindowSize({0, 0}, {100, 100}), glm::ivec2(1, 1));
}

} // namespace
} // namespace bopple
