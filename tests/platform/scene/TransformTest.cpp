/*
 * Checks how angles in degrees turn directions, and what parenting does to an object's placement.
 * The Euler tests look at where a rotation sends an axis, or read the angles back and rebuild the
 * rotation from them. The parenting test puts two objects under a moved, turned and scaled parent,
 * one keeping its world placement and the other its local one. Comparisons allow a small tolerance
 * for float rounding.
 */
#include "platform/scene/Euler.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Euler, CameraLookingDownSeesPlusZAtTheTopOfTheScreen) {
    test::TestWorld world;
    GameObject& camera = world.scene.CreateObject("Main Camera");
    camera.SetPosition({0, 6, 0});
    camera.SetEuler({90, 0, 0});
    ExpectNear(camera.Forward(), {0, -1, 0});
    ExpectNear(camera.Up(), {0, 0, 1});
    ExpectNear(camera.Right(), {1, 0, 0});
}

TEST(Euler, HalfTurnAboutYTurnsForwardToMinusZ) {
    test::TestWorld world;
    GameObject& head = world.scene.CreateObject("head");
    head.SetEuler({0, 180, 0});
    ExpectNear(head.Forward(), {0, 0, -1});
}

TEST(Euler, RotationIsZThenXThenYAboutFixedAxes) {
    // Rx(90) maps forward to -y; a following Ry(90) leaves -y alone, and a
    // leading Rz(90) moves right to up before x turns it.
    const glm::quat q = QuatFromEuler({90, 90, 0});
    ExpectNear(q * glm::vec3(0, 0, 1), {0, -1, 0});
    const glm::quat zThenX = QuatFromEuler({90, 0, 90});
    // z comes first and takes right to up, then x takes up to forward. In the other order x would
    // leave right alone and the result would be up.
    ExpectNear(zThenX * glm::vec3(1, 0, 0), {0, 0, 1});
}

TEST(Euler, ReadingBackGivesAnglesInZeroTo360) {
    // Besides plain angles there are negative ones, ones past a full turn and an x beyond a
    // quarter turn, which may come back as different angles.
    const glm::vec3 cases[] = {{10, 20, 30},
                               {-30, -45, -60},
                               {245, -90, -90},
                               {370, 725, -1},
                               {10.198f, 190.082f, 0.379f}};
    for (const glm::vec3& c : cases) {
        const glm::vec3 e = EulerFromQuat(QuatFromEuler(c));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // Same rotation, whatever angles it is spelled with.
        const glm::quat a = QuatFromEuler(c), b = QuatFromEuler(e);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1
        // and only its size counts.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << c.x << " " << c.y << " " << c.z;
    }
    ExpectNear(EulerFromQuat(QuatFromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(Transform, ParentingKeepsWorldOrLocalPlacement) {
    test::TestWorld world;
    GameObject& parent = world.scene.CreateObject("parent");
    parent.SetPosition({1, 2, 3});
    parent.SetEuler({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});

    GameObject& keepsWorld = world.scene.CreateObject("a");
    keepsWorld.SetPosition({5, 0, 0});
    keepsWorld.SetParent(&parent, true);
    ExpectNear(keepsWorld.Position(), {5, 0, 0});
    // Under a parent scaled by 2 this takes a local scale of 0.5.
    ExpectNear(keepsWorld.LossyScale(), {1, 1, 1});

    GameObject& keepsLocal = world.scene.CreateObject("b");
    keepsLocal.SetLocalPosition({1, 0, 0});
    // The local (1, 0, 0) is doubled to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3),
    // which ends at (1, 2, 1).
    keepsLocal.SetParent(&parent, false);
    ExpectNear(keepsLocal.LocalPosition(), {1, 0, 0});
    // Turned a quarter about y (x -> -z), doubled, moved.
    ExpectNear(keepsLocal.Position(), {1, 2, 1});
}

} // namespace
} // namespace bopple
