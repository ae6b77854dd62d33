// Window pixels to canvas units, and the queue of pointer events.
#include "platform/input/PointerEvent.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

// Checks pointer input without a scene: first the queue that holds events until they are taken,
// then the arithmetic between window pixels and canvas units. A letterbox viewport is worked out
// from the window size and handed to the conversions, along with the design size. Canvas
// coordinates have their origin in the centre and y pointing up, while window y grows downwards,
// so the expected signs flip. Converted points are compared within a thousandth of a unit.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(PointerQueue, TakesAllInOrderAndEmpties) {
    PointerQueue queue;
    queue.PushDown(0, {1.0f, 2.0f});
    queue.PushMove(0, {3.0f, 4.0f});
    queue.PushDown(1, {5.0f, 6.0f});
    queue.PushUp(0, {7.0f, 8.0f});
    queue.PushCancel(1);

    const std::vector<PointerEvent> events = queue.TakeAll();
    EXPECT_TRUE(queue.Empty());
    // Must hold before the loop, which indexes the five expected entries by the number of events.
    ASSERT_EQ(events.size(), 5u);
    using Kind = PointerEvent::Kind;
    const Kind kinds[] = {Kind::Down, Kind::Move, Kind::Down, Kind::Up, Kind::Cancel};
    // Pointer 1 goes down between two events of pointer 0, so the order is kept across pointers
    // and not just within each one.
    const int ids[] = {0, 0, 1, 0, 1};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, kinds[i]) << i;
        EXPECT_EQ(events[i].pointerId, ids[i]) << i;
    }
    EXPECT_EQ(events[3].canvasPosition, glm::vec2(7.0f, 8.0f));
    EXPECT_TRUE(queue.TakeAll().empty());
}

TEST(WindowToCanvas, LetterboxKeepsTheDesignShape) {
    struct Case {
        float width, height;
        PixelRect expected;
    };
    // For the square window the height decides: 1080 * 1000 / 1920 = 562.5 wide, and the 437.5
    // left over is split into two bars of 218.75.
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},
        {540, 960, {0, 0, 540, 960}},
        {1000, 1000, {218.75f, 0, 562.5f, 1000}}, // bars left and right
        {1080, 2400, {0, 240, 1080, 1920}},       // bars above and below
    };
    for (const Case& c : cases) {
        const PixelRect v = LetterboxViewport(c.width, c.height, Canvas::kDesignSize);
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(v.height, c.expected.height) << c.width << "x" << c.height;
    }
}

TEST(WindowToCanvas, LetterboxedWindowMapsOntoTheCanvas) {
    const glm::vec2 design = Canvas::kDesignSize;
    const PixelRect viewport = LetterboxViewport(1000.0f, 1000.0f, design);

    ExpectNear(WindowToCanvas({500.0f, 500.0f}, viewport, design), {0.0f, 0.0f}, "centre");
    ExpectNear(WindowToCanvas({218.75f, 0.0f}, viewport, design), {-540.0f, 960.0f}, "top left");
    ExpectNear(WindowToCanvas({781.25f, 1000.0f}, viewport, design), {540.0f, -960.0f},
               "bottom right");
    // Three quarters across and a quarter down: 0.75 * 1080 - 540 = 270 and 960 - 0.25 * 1920 =
    // 480.
    ExpectNear(WindowToCanvas({640.625f, 250.0f}, viewport, design), {270.0f, 480.0f},
               "upper right quarter");
    // In the bar left of the picture: off the canvas.
    EXPECT_LT(WindowToCanvas({100.0f, 500.0f}, viewport, design).x, -540.0f);

    for (const glm::vec2 at : {glm::vec2(-540, 960), glm::vec2(123, -456), glm::vec2(0, 0)})
        ExpectNear(WindowToCanvas(CanvasToWindow(at, viewport, design), viewport, design), at,
                   "round trip");
}

TEST(WindowToCanvas, DesignFitsAViewportOfAnotherShape) {
    const glm::vec2 design = Canvas::kDesignSize;
    // A square viewport placed in a larger window: the design fits its height.
    const PixelRect viewport{100.0f, 50.0f, 960.0f, 960.0f};
    ExpectNear(WindowToCanvas({580.0f, 530.0f}, viewport, design), {0.0f, 0.0f}, "centre");
    ExpectNear(WindowToCanvas({580.0f, 50.0f}, viewport, design), {0.0f, 960.0f}, "top");
    // One canvas unit is half a pixel here, so 240 pixels left of the centre at 580 is -480.
    ExpectNear(WindowToCanvas({340.0f, 1010.0f}, viewport, design), {-480.0f, -960.0f},
               "bottom, a quarter in");
}

TEST(WindowToCanvas, EmptyViewportLandsOffTheCanvas) {
    const glm::vec2 at = WindowToCanvas({0.0f, 0.0f}, PixelRect{}, Canvas::kDesignSize);
    // With no size there is no scale to convert by. The result must be far from any canvas object,
    // and a NaN would fail this comparison.
    EXPECT_GT(glm::length(at), 1.0e6f);
}

} // namespace
} // namespace bopple
