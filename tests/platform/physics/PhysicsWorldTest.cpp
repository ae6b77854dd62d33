// The physics world's contract with the scene: bodies join and leave with
// their objects, game code reads and sets velocities, pushes and teleports,
// and the same inputs give the same motion.
#include "BallOnStraw.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace bopple::test {
namespace {

// A body alone in space: no gravity, no damping, so velocities stay put.
struct FreeBody : PhysicsScene {
    FreeBody() {
        body.useGravity = false;
        body.angularDamping = 0.0f;
        body.radius = 0.1f;
        body.mass = 2.0f;
        object.SetPosition({0.0f, 1.0f, 0.0f});
    }
    GameObject& object = scene.CreateObject("Free");
    RigidBody& body = object.AddComponent<RigidBody>();
};

TEST(PhysicsWorld, StepsOncePerPhysicsStepAfterTheGameHandlers) {
    struct Probe : Component {
        RigidBody* body = nullptr;
        std::vector<float> seen;
        void FixedStep() override {
            seen.push_back(body->Position().z);
            body->SetVelocity({0.0f, 0.0f, 1.0f});
        }
    };
    FreeBody world;
    Probe& probe = world.scene.CreateObject("Probe").AddComponent<Probe>();
    probe.body = &world.body;
    world.RunSteps(3);
    EXPECT_EQ(world.services.physics.Steps(), 3u);
    EXPECT_EQ(world.services.physics.Steps(), world.loop.StepsRun());
    // The velocity set by the handler moves the body in that same step.
    ASSERT_EQ(probe.seen.size(), 3u);
    EXPECT_FLOAT_EQ(probe.seen[0], 0.0f);
    EXPECT_FLOAT_EQ(probe.seen[1], 0.02f);
    EXPECT_FLOAT_EQ(probe.seen[2], 0.04f);
}

TEST(PhysicsWorld, SetVelocityIsReadBackAndMoves) {
    FreeBody world;
    // Before the body has joined, the velocity waits for it.
    world.body.SetVelocity({0.0f, 0.5f, -0.3f});
    EXPECT_EQ(world.body.Velocity(), glm::vec3(0.0f, 0.5f, -0.3f));
    world.RunSteps(1);
    EXPECT_TRUE(world.body.IsSimulated());
    EXPECT_FLOAT_EQ(world.body.Velocity().y, 0.5f);
    EXPECT_FLOAT_EQ(world.body.Velocity().z, -0.3f);
    EXPECT_NEAR(world.body.Position().y, 1.0f + 0.5f * 0.02f, 1e-6f);
    EXPECT_NEAR(world.body.Position().z, -0.3f * 0.02f, 1e-6f);

    // In the world it changes at once and is read back after the next step.
    world.body.SetVelocity({0.0f, 0.0f, 2.0f});
    EXPECT_EQ(world.body.Velocity(), glm::vec3(0.0f, 0.0f, 2.0f));
    const glm::vec3 before = world.body.Position();
    world.RunSteps(1);
    EXPECT_EQ(world.body.Velocity(), glm::vec3(0.0f, 0.0f, 2.0f));
    EXPECT_NEAR(world.body.Position().z - before.z, 2.0f * 0.02f, 1e-6f);
    EXPECT_NEAR(world.body.Position().y, before.y, 1e-6f);
}

TEST(PhysicsWorld, ImpulseChangesVelocityByImpulseOverMass) {
    FreeBody world;
    // Pending before the body joins, then applied when it does.
    world.body.AddImpulse({0.0f, 0.0f, 0.4f});
    world.body.AddImpulse({0.0f, 0.0f, 0.2f});
    EXPECT_FLOAT_EQ(world.body.Velocity().z, 0.3f);
    world.RunSteps(1);
    EXPECT_FLOAT_EQ(world.body.Velocity().z, 0.3f);
    // In the world, at once.
    world.body.AddImpulse({0.0f, -1.0f, 0.0f});
    EXPECT_FLOAT_EQ(world.body.Velocity().y, -0.5f);
    EXPECT_FLOAT_EQ(world.body.Velocity().z, 0.3f);
}

TEST(PhysicsWorld, LockedAxesStayLocked) {
    FreeBody world;
    world.body.linearFactor = {0.0f, 1.0f, 1.0f};
    world.body.angularFactor = {1.0f, 0.0f, 0.0f};
    world.body.SetVelocity({3.0f, 0.0f, 1.0f});
    world.RunSteps(1);
    world.body.AddImpulse({5.0f, 0.0f, 0.0f});
    world.RunSteps(10);
    EXPECT_EQ(world.body.Position().x, 0.0f);
    EXPECT_EQ(world.body.Velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(world.body.Velocity().z, 1.0f);

    // Rolling on the straw turns the ball about x only.
    BallOnStraw ball;
    ball.ball.AddImpulse({0.02f, 0.0f, kOkPush});
    ball.RunSeconds(0.3);
    const glm::quat q = ball.ballObject.Rotation();
    EXPECT_GT(std::abs(q.x), 0.05f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    EXPECT_NEAR(q.z, 0.0f, 1e-6f);
    EXPECT_EQ(ball.ball.Position().x, 0.0f);
    EXPECT_NEAR(ball.ball.AngularVelocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(ball.ball.AngularVelocity().z, 0.0f, 1e-6f);
}

TEST(PhysicsWorld, TeleportingTheObjectMovesTheBodyKeepingItsVelocity) {
    FreeBody world;
    world.body.SetVelocity({0.0f, 0.0f, 1.0f});
    world.RunSteps(5);
    world.object.SetPosition({0.0f, 3.0f, -2.0f});
    world.RunSteps(1);
    EXPECT_NEAR(world.body.Position().y, 3.0f, 1e-6f);
    EXPECT_NEAR(world.body.Position().z, -2.0f + 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(world.body.Velocity().z, 1.0f);

    // The ball put back on the straw from the air rests there again.
    BallOnStraw ball;
    ball.RunSeconds(0.2);
    ball.ballObject.SetPosition({0.0f, kRestY, 1.0f});
    ball.RunSteps(1);
    EXPECT_NEAR(ball.ball.Position().z, 1.0f, 1e-6f);
    ball.ballObject.SetPosition({0.0f, kRestY + 0.2f, -0.5f});
    ball.RunSeconds(2.0);
    EXPECT_NEAR(ball.ball.Position().y, kRestY, 1e-3f);
    EXPECT_NEAR(ball.ball.Position().z, -0.5f, 1e-3f);
}

TEST(PhysicsWorld, TeleportingTurnsTheBodyUnlessItKeepsItsOwnRotation) {
    FreeBody world;
    world.RunSteps(1);
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    world.object.SetRotation(turned);
    world.RunSteps(1);
    EXPECT_NEAR(std::abs(glm::dot(world.object.Rotation(), turned)), 1.0f, 1e-6f);

    // A body that does not write its rotation leaves the object's alone while it rolls.
    BallOnStraw ball;
    ball.ball.writeRotation = false;
    ball.ballObject.SetEuler({0.0f, 180.0f, 0.0f});
    const glm::quat set = ball.ballObject.Rotation();
    ball.ball.AddImpulse({0.0f, 0.0f, kOkPush});
    ball.RunSeconds(0.5);
    EXPECT_GT(ball.ball.Position().z, 0.05f);
    EXPECT_EQ(ball.ballObject.Rotation(), set);
}

TEST(PhysicsWorld, AHiddenBallStaysPutAndResumesFromItsTransform) {
    BallOnStraw world;
    world.RunSeconds(0.2);
    world.ball.AddImpulse({0.0f, 0.0f, kBonusPush});
    world.RunSeconds(0.1);
    ASSERT_GT(world.ball.Velocity().z, 0.1f);

    world.ballObject.SetActive(false);
    world.RunSteps(1);
    EXPECT_FALSE(world.ball.IsSimulated());
    EXPECT_EQ(world.services.physics.BodyCount(), 1u); // the straw
    const glm::vec3 hiddenAt = world.ball.Position();
    world.RunSeconds(1.0);
    EXPECT_EQ(world.ball.Position(), hiddenAt);

    // Shown again at the centre: it is at rest there, and a push moves it.
    world.ballObject.SetPosition({0.0f, kRestY, 0.0f});
    world.ballObject.SetActive(true);
    world.RunSteps(1);
    EXPECT_TRUE(world.ball.IsSimulated());
    EXPECT_NEAR(world.ball.Position().z, 0.0f, 1e-6f);
    EXPECT_NEAR(world.ball.Velocity().z, 0.0f, 1e-6f);
    world.RunSeconds(1.0);
    EXPECT_NEAR(world.ball.Position().z, 0.0f, 1e-6f);
    world.ball.AddImpulse({0.0f, 0.0f, -kOkPush});
    world.RunSeconds(2.0);
    EXPECT_NEAR(world.ball.Position().z, -kOkPushDistance, 2e-3f);
}

TEST(PhysicsWorld, AnImpulseGivenWhileHiddenAppliesWhenShown) {
    BallOnStraw world;
    GameObject& holder = world.scene.CreateObject("Holder");
    world.ballObject.SetParent(&holder);
    world.RunSeconds(0.2);
    holder.SetActive(false); // hiding a parent hides the ball
    world.RunSteps(1);
    EXPECT_FALSE(world.ball.IsSimulated());
    world.ball.AddImpulse({0.0f, 0.0f, kOkPush});
    world.RunSeconds(0.5);
    EXPECT_NEAR(world.ball.Position().z, 0.0f, 1e-6f);
    holder.SetActive(true);
    world.RunSeconds(2.0);
    EXPECT_NEAR(world.ball.Position().z, kOkPushDistance, 2e-3f);
}

TEST(PhysicsWorld, AParentScaledToNothingLeavesTheBallWhole) {
    BallOnStraw world;
    GameObject& stage = world.scene.CreateObject("Stage");
    world.ballObject.SetParent(&stage);
    world.RunSeconds(0.2);
    stage.SetLocalScale(glm::vec3(0.0f)); // grown from nothing for looks
    world.ball.AddImpulse({0.0f, 0.0f, kOkPush});
    world.RunSeconds(0.5);
    EXPECT_TRUE(std::isfinite(world.ballObject.LocalPosition().z));
    EXPECT_TRUE(std::isfinite(world.ball.Velocity().z));
    stage.SetLocalScale(glm::vec3(1.0f));
    world.RunSeconds(1.0);
    const glm::vec3 p = world.ball.Position();
    EXPECT_TRUE(std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.y, kRestY, 1e-3f);
}

TEST(PhysicsWorld, DestroyedBodiesAndCollidersLeaveCleanly) {
    BallOnStraw world;
    world.RunSeconds(0.2);
    EXPECT_EQ(world.services.physics.BodyCount(), 2u);
    world.scene.Destroy(world.ballObject);
    // Out of the simulation at once, memory freed at the end of the frame.
    EXPECT_EQ(world.services.physics.BodyCount(), 1u);
    world.RunSeconds(0.5);
    EXPECT_EQ(world.services.physics.BodyCount(), 1u);

    // A delayed destroy of the straw: the ball on it falls once it is gone.
    BallOnStraw other;
    other.RunSeconds(0.2);
    other.scene.Destroy(other.strawObject, 0.5);
    other.RunSeconds(0.4);
    EXPECT_NEAR(other.ball.Position().y, kRestY, 1e-4f);
    other.RunSeconds(0.6);
    EXPECT_EQ(other.services.physics.BodyCount(), 1u);
    EXPECT_LT(other.ball.Position().y, kRestY - 0.1f);

    // Bodies made and destroyed in the same frame, before any step.
    GameObject& brief = other.scene.CreateObject("Brief");
    brief.AddComponent<RigidBody>();
    other.scene.Destroy(brief);
    other.RunSteps(2);
    EXPECT_EQ(other.services.physics.BodyCount(), 1u);
}

TEST(PhysicsWorld, ASceneThatEndsTakesItsBodiesWithIt) {
    Services services;
    {
        Scene scene(services);
        FrameLoop loop(scene, services);
        SetUpStraw(scene.CreateObject("Straw").AddComponent<Collider>());
        GameObject& ball = scene.CreateObject("BoppleObject");
        ball.SetPosition({0.0f, kRestY, 0.0f});
        SetUpBall(ball.AddComponent<RigidBody>());
        loop.RunHeadlessFrame();
        loop.RunHeadlessFrame();
        EXPECT_EQ(services.physics.BodyCount(), 2u);
    }
    EXPECT_EQ(services.physics.BodyCount(), 0u);
    Scene next(services);
    FrameLoop loop(next, services);
    GameObject& ball = next.CreateObject("BoppleObject");
    RigidBody& body = ball.AddComponent<RigidBody>();
    for (int i = 0; i < 30; ++i)
        loop.RunHeadlessFrame();
    EXPECT_EQ(services.physics.BodyCount(), 1u);
    EXPECT_LT(body.Velocity().y, -1.0f); // falls freely: nothing left from the last scene
}

TEST(PhysicsWorld, ColliderFollowsItsObjectButNotItsScale) {
    BallOnStraw world;
    // The straw grows from nothing for looks; the ball rests on it all along.
    world.strawObject.SetLocalScale(glm::vec3(0.0f));
    world.RunSeconds(1.0);
    EXPECT_NEAR(world.ball.Position().y, kRestY, 1e-4f);

    // Lowered, the straw takes the ball down with it.
    world.strawObject.SetPosition({0.0f, -0.5f, 0.0f});
    world.RunSeconds(1.5);
    EXPECT_NEAR(world.ball.Position().y, kRestY - 0.5f, 1e-3f);

    // Turned to lie along x, the straw no longer holds up a ball at z = 1.
    world.ballObject.SetPosition({0.0f, kRestY - 0.5f, 1.0f});
    world.strawObject.SetEuler({0.0f, 90.0f, 0.0f});
    world.RunSeconds(1.0);
    EXPECT_LT(world.ball.Position().y, kRestY - 0.7f);
}

TEST(PhysicsWorld, ColliderCentreOffsetLetsTheBallRestAtTheOrigin) {
    BallOnStraw world;
    world.strawObject.GetComponent<Collider>()->center = {0.0f, -kRestY, 0.0f};
    world.ballObject.SetPosition(glm::vec3(0.0f));
    world.RunSeconds(3.0);
    EXPECT_NEAR(world.ball.Position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(world.ball.Position().z, 0.0f, 1e-6f);
}

TEST(PhysicsWorld, ColliderShapesHoldABallAtTheirSurface) {
    struct ShapeCase {
        ColliderShape shape;
        Axis axis;
        float top; // the surface's height above the object
    };
    const ShapeCase cases[] = {
        {ColliderShape::Box, Axis::Y, 0.3f},      {ColliderShape::Sphere, Axis::Y, 0.2f},
        {ColliderShape::Cylinder, Axis::Y, 0.6f}, {ColliderShape::Cylinder, Axis::X, 0.2f},
        {ColliderShape::Capsule, Axis::Y, 0.6f},  {ColliderShape::Capsule, Axis::Z, 0.2f},
    };
    for (const ShapeCase& c : cases) {
        PhysicsScene world;
        Collider& collider = world.scene.CreateObject("Ground").AddComponent<Collider>();
        collider.shape = c.shape;
        collider.axis = c.axis;
        collider.halfExtents = {1.0f, 0.3f, 1.0f};
        collider.radius = 0.2f;
        collider.length = 1.2f;
        GameObject& ball = world.scene.CreateObject("Ball");
        ball.SetPosition({0.0f, 1.0f, 0.0f});
        RigidBody& body = ball.AddComponent<RigidBody>();
        body.radius = 0.1f;
        body.linearFactor = {0.0f, 1.0f, 0.0f};
        world.RunSeconds(2.0);
        EXPECT_NEAR(body.Position().y, c.top + 0.1f, 2e-3f)
            << "shape " << static_cast<int>(c.shape) << " axis " << static_cast<int>(c.axis);
    }
}

TEST(PhysicsWorld, ChangingTheRadiusRebuildsTheBodyInPlace) {
    BallOnStraw world;
    world.RunSeconds(0.5);
    world.ball.radius = 0.2f;
    world.RunSeconds(1.0);
    EXPECT_NEAR(world.ball.Position().y, kStrawRadius + 0.2f, 1e-3f);
    EXPECT_TRUE(world.ball.IsSimulated());
}

TEST(PhysicsWorld, BadSettingsAreReportedOnceAndLeftOut) {
    PhysicsScene world;
    GameObject& object = world.scene.CreateObject("Weightless");
    RigidBody& body = object.AddComponent<RigidBody>();
    body.mass = 0.0f;
    world.RunSteps(5);
    EXPECT_FALSE(body.IsSimulated());
    int warnings = 0;
    for (const std::string& line : world.services.log.Recent())
        if (line.find("Weightless") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
    // Fixed by content, it joins.
    body.mass = 1.0f;
    world.RunSteps(1);
    EXPECT_TRUE(body.IsSimulated());
}

// One match's worth of pushes from both sides, with a hide and a teleport.
std::vector<glm::vec3> ScriptedRun() {
    BallOnStraw world;
    std::vector<glm::vec3> trail;
    for (int step = 0; step < 50 * 12; ++step) {
        if (step % 23 == 0)
            world.ball.AddImpulse({0.0f, 0.0f, kOkPush});
        if (step % 61 == 5)
            world.ball.AddImpulse({0.0f, 0.0f, -kBonusPush});
        if (step == 300)
            world.ballObject.SetActive(false);
        if (step == 320) {
            world.ballObject.SetPosition({0.0f, kRestY + 0.05f, 0.3f});
            world.ballObject.SetActive(true);
        }
        world.RunSteps(1);
        trail.push_back(world.ball.Position());
        trail.push_back(world.ball.Velocity());
    }
    return trail;
}

TEST(PhysicsWorld, SameInputsGiveBitIdenticalMotion) {
    const std::vector<glm::vec3> first = ScriptedRun();
    const std::vector<glm::vec3> second = ScriptedRun();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(glm::vec3)), 0);
    // And the run did go somewhere.
    float farthest = 0.0f;
    for (std::size_t i = 0; i < first.size(); i += 2)
        farthest = std::max(farthest, std::abs(first[i].z));
    EXPECT_GT(farthest, 0.2f);
}

} // namespace
} // namespace bopple::test
