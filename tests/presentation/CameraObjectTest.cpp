// The camera's letterbox and the resolution and frame rate it asks for.
#include "PresentationTestSupport.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "presentation/camera_object.h"

#include <string>

namespace bopple::presentation_test {
namespace {

void ExpectRectNear(const ViewportRect& r, const ViewportRect& e) {
    EXPECT_NEAR(r.x, e.x, 1e-5f);
    EXPECT_NEAR(r.y, e.y, 1e-5f);
    EXPECT_NEAR(r.width, e.width, 1e-5f);
    EXPECT_NEAR(r.height, e.height, 1e-5f);
}

TEST_F(PresentationTest, CalcAspectFitsTheDesignShapeOnTheScreen) {
    auto& aspect = scene.CreateObject("Camera").AddComponent<camera_object>();
    struct Case {
        int width, height;
        ViewportRect expected;
    };
    const Case cases[] = {
        {1080, 1920, {0, 0, 1, 1}},          // the design shape
        {720, 1280, {0, 0, 1, 1}},           // the same shape, smaller
        {1500, 2000, {0.125f, 0, 0.75f, 1}}, // 3:4, wider: bars at the sides
        {1080, 2400, {0, 0.1f, 1, 0.8f}},    // narrower: bars above and below
        {1440, 2960, {0, 0.0675676f, 1, 0.864865f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        services.screen.width = c.width;
        services.screen.height = c.height;
        const ViewportRect r = aspect.calcAspect(1080, 1920);
        ExpectRectNear(r, c.expected);
        // Any bars are equal on both sides.
        EXPECT_NEAR(r.y * 2.0f + r.height, 1.0f, 1e-6f);
        EXPECT_NEAR(r.x * 2.0f + r.width, 1.0f, 1e-6f);
    }
}

TEST_F(PresentationTest, CameraObjectSetsTheViewportAndAsksForAScaledResolution) {
    struct Case {
        int width, height;
        int requestedWidth, requestedHeight;
    };
    const Case cases[] = {
        // Scaled by 1920 / 2960 and truncated: the float product for the
        // height lands a hair under 1920.
        {1440, 2960, 934, 1919},
        {720, 1280, 720, 1280}, // never scaled up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Services s;
        s.screen.width = c.width;
        s.screen.height = c.height;
        Scene caseScene(s);
        GameObject& cameraObject = caseScene.CreateObject("Main Camera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        auto& aspect = cameraObject.AddComponent<camera_object>();

        ExpectRectNear(camera.rect, aspect.calcAspect(1080, 1920));
        EXPECT_EQ(s.screen.targetFrameRate, 60);
        EXPECT_EQ(s.screen.requestedWidth, c.requestedWidth);
        EXPECT_EQ(s.screen.requestedHeight, c.requestedHeight);
        EXPECT_TRUE(s.screen.requestedFullScreen);
        EXPECT_EQ(s.screen.requestedRefreshRate, 60);
    }
}

} // namespace
} // namespace bopple::presentation_test
