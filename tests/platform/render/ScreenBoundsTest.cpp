// The rect a frame's objects can reach: boxes seen from a camera, boxes
// outside the view left out, a box round the eye taking the whole view.
#include "platform/render/ScreenBounds.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace bopple::test {
namespace {

// A 90-degree camera at the origin looking down +z, into 200 x 100 pixels
// placed at (10, 20) in the window.
glm::mat4 Camera() {
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(90.0f), 2.0f, 0.1f, 100.0f);
    return projection * glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
}
constexpr Viewport kView{10, 20, 200, 100};

// A flat box facing the camera at depth `z`, where the view is 4z wide and
// 2z tall: at depth 10, 5 pixels a unit, the view's centre at (110, 70).
bool AddFlat(ScreenBounds& bounds, glm::vec2 centre, float half, float z = 10.0f) {
    return bounds.AddBox(glm::mat4(1.0f), glm::vec3(centre - half, z), glm::vec3(centre + half, z));
}

TEST(ScreenBounds, BoxesInViewGrowTheRectAndBoxesOutOfItAreLeftOut) {
    struct Case {
        const char* what;
        glm::vec2 centre;
        float z;
        bool seen;
        Viewport rect; // with no margin
    };
    const Case cases[] = {
        {"in the middle", {0, 0}, 10.0f, true, {105, 65, 10, 10}},
        {"half out on the right: clamped", {20, 0}, 10.0f, true, {205, 65, 5, 10}},
        {"beyond the right edge", {30, 0}, 10.0f, false, {10, 20, 0, 0}},
        {"behind the camera", {0, 0}, -10.0f, false, {10, 20, 0, 0}},
        {"past the far plane", {0, 0}, 200.0f, false, {10, 20, 0, 0}},
    };
    for (const Case& c : cases) {
        ScreenBounds bounds(Camera(), kView);
        EXPECT_EQ(AddFlat(bounds, c.centre, 1.0f, c.z), c.seen) << c.what;
        EXPECT_EQ(bounds.Rect(0), c.rect) << c.what;
    }
    // A box round the eye shows anywhere: the whole view.
    ScreenBounds around(Camera(), kView);
    EXPECT_TRUE(around.AddBox(glm::vec3(0.0f), 1.0f));
    EXPECT_EQ(around.Rect(4), kView);
}

TEST(ScreenBounds, TheRectHoldsEveryBoxAndItsMarginButStaysInTheView) {
    ScreenBounds bounds(Camera(), kView);
    EXPECT_EQ(bounds.Rect(3).width, 0) << "nothing added: nothing to draw";
    AddFlat(bounds, {-10, -2}, 1.0f);
    AddFlat(bounds, {10, 2}, 1.0f);
    // x from -11 to 11, y from -3 to 3, and 3 pixels more each side.
    EXPECT_EQ(bounds.Rect(3), (Viewport{10 + 45 - 3, 20 + 35 - 3, 110 + 6, 30 + 6}));
    // A margin never reaches past the view.
    ScreenBounds edge(Camera(), kView);
    AddFlat(edge, {-19, 0}, 1.0f);
    EXPECT_EQ(edge.Rect(8).x, kView.x);
}

TEST(ScreenBounds, AMeshBoxIsPlacedByItsWorldMatrix) {
    ScreenBounds bounds(Camera(), kView);
    glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(4, 0, 10)),
                                 glm::vec3(2.0f, 2.0f, 0.0f));
    ASSERT_TRUE(bounds.AddBox(model, glm::vec3(-0.5f), glm::vec3(0.5f)));
    EXPECT_EQ(bounds.Rect(0), (Viewport{10 + 95 + 20, 20 + 45, 10, 10}));
}

} // namespace
} // namespace bopple::test
