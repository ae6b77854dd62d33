// Where the blob shadows go: under what casts them, behind it as the top
// camera sees it, leaning away from the light, wider and fainter higher up.
#include "platform/render/BlobShadows.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace bopple::test {
namespace {

constexpr float kTableTop = -0.9f;

struct Caster {
    Caster(glm::vec3 at, float scale, glm::vec2 footprint = glm::vec2(5.0f)) {
        gpu.look.blobHalfSize = footprint;
        item.mesh = &renderer;
        item.gpu = &gpu;
        item.model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(scale));
    }
    MeshRenderer renderer{"head"};
    GpuMesh gpu;
    DrawItem item;
};

FrameView TopView() {
    FrameView view;
    view.eye = {0, 6, 0};
    view.forward = {0, -1, 0};
    return view;
}

FrameView SideView() {
    FrameView view;
    view.eye = {0, 0.4f, -3};
    view.forward = {0, 0, 1};
    return view;
}

TEST(BlobShadows, NoBlobWithoutAShadowAFootprintOrATableBelow) {
    Blob blob;
    Caster hidden({0, 0.8f, 0}, 0.08f);
    hidden.renderer.castShadow = false;
    EXPECT_FALSE(BlobOf(hidden.item, kTableTop, TopView(), blob));
    Caster part({0, 0.8f, 0}, 0.08f, glm::vec2(0.0f));
    EXPECT_FALSE(BlobOf(part.item, kTableTop, TopView(), blob));
    Caster below({0, -8.0f, 0}, 0.08f); // a head in a popup, under the table
    EXPECT_FALSE(BlobOf(below.item, kTableTop, TopView(), blob));
    Caster head({0, 0.8f, 0}, 0.08f);
    EXPECT_TRUE(BlobOf(head.item, kTableTop, TopView(), blob));
    EXPECT_FLOAT_EQ(blob.centre.y, kTableTop);
}

TEST(BlobShadows, FromAboveTheBlobLiesBehindTheCasterAsTheCameraSeesIt) {
    const glm::vec3 at{0.0f, 0.811f, -2.34f};
    Caster head(at, 0.08f);
    Blob blob;
    ASSERT_TRUE(BlobOf(head.item, kTableTop, TopView(), blob));
    // Along the camera's ray through the head, down to the table.
    const float t = (kTableTop - 6.0f) / (at.y - 6.0f);
    EXPECT_NEAR(blob.centre.z, at.z * t, 0.05f);
    // As wide there as the head looks, and a little more.
    EXPECT_GT(blob.radius, 0.4f * t);
    EXPECT_LT(blob.radius, 0.4f * t * 1.4f);
    // Leaning away from the key light, which comes from the left.
    EXPECT_GT(blob.centre.x, 0.1f);
}

TEST(BlobShadows, FromTheSideTheBlobFallsStraightDown) {
    const glm::vec3 at{0.3f, 0.811f, 2.34f};
    Caster head(at, 0.08f);
    Blob blob;
    ASSERT_TRUE(BlobOf(head.item, kTableTop, SideView(), blob));
    EXPECT_NEAR(blob.centre.z, at.z, 0.1f);
    EXPECT_GT(blob.centre.x, at.x);
    EXPECT_LT(blob.centre.x, at.x + 0.4f);
}

TEST(BlobShadows, HigherUpTheBlobIsWiderAndFainter) {
    float radius = 0.0f, strength = 1.0f;
    for (float height : {0.1f, 0.8f, 2.0f, 4.0f}) {
        Caster ball({0, kTableTop + height, 0}, 0.25f, glm::vec2(0.5f));
        Blob blob;
        ASSERT_TRUE(BlobOf(ball.item, kTableTop, SideView(), blob));
        EXPECT_GT(blob.radius, radius) << height;
        EXPECT_LT(blob.strength, strength) << height;
        EXPECT_EQ(blob.halfLength, blob.radius) << "round";
        radius = blob.radius;
        strength = blob.strength;
    }
}

TEST(BlobShadows, TheStrawThrowsALongFaintBlobAlongItself) {
    Caster straw({0, -0.165f, 0}, 1.0f, glm::vec2(0.04f / 1.5f, 1.7f));
    straw.item.model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.165f, 0)),
                                  glm::vec3(1.5f, 1.2f, 1.5f));
    Caster head({0, 0.811f, 0}, 0.08f);
    Blob long_, round;
    ASSERT_TRUE(BlobOf(straw.item, kTableTop, SideView(), long_));
    ASSERT_TRUE(BlobOf(head.item, kTableTop, SideView(), round));
    EXPECT_NEAR(long_.alongZ.z, 1.0f, 1e-5f);
    EXPECT_NEAR(long_.halfLength, 2.55f, 0.05f);
    EXPECT_NEAR(long_.radius, 0.04f, 0.01f);
    EXPECT_LT(long_.strength, round.strength) << "a thin thing's shadow is mostly half-shadow";
}

} // namespace
} // namespace bopple::test
