#pragma once
// The ball on the straw, as the match scene lays it out, with the tuning that
// src/platform/physics/TUNING.md explains, in a world driven by headless
// frames.
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLoop.h"

#include <cstdint>

namespace bopple::test {

inline constexpr float kStrawRadius = 0.04f;
inline constexpr float kBallRadius = 0.125f;
// The ball's centre when it rests on top of the straw.
inline constexpr float kRestY = kStrawRadius + kBallRadius;
inline constexpr float kOkPush = 0.04f;    // N·s
inline constexpr float kBonusPush = 0.12f; // N·s

// How far one OK push carries the ball from rest, as measured with this
// tuning. How the ball last settled into the straw moves it by up to 2 %.
inline constexpr float kOkPushDistance = 0.0923f;

// A capsule rather than a plain cylinder: along its length it is the same
// thin rod, and Bullet's contacts on it are mirror-exact, so neither player's
// pushes carry farther.
inline void SetUpStraw(Collider& straw) {
    straw.shape = ColliderShape::Capsule;
    straw.axis = Axis::Z;
    straw.radius = kStrawRadius;
    straw.length = 5.0f;
    straw.friction = 1.0f;
}

inline void SetUpBall(RigidBody& ball) {
    ball.mass = 0.08f;
    ball.linearDamping = 0.95f;
    ball.angularDamping = 0.95f;
    ball.friction = 0.5f;
    ball.rollingFriction = 0.0015f;
    ball.restitution = 0.0f;
    ball.radius = kBallRadius;
    ball.linearFactor = {0.0f, 1.0f, 1.0f};
    ball.angularFactor = {1.0f, 0.0f, 0.0f};
}

struct PhysicsScene {
    Services services;
    Scene scene{services};
    FrameLoop loop{scene, services};

    // Runs headless frames until `steps` more physics steps have run.
    void RunSteps(std::uint64_t steps) {
        const std::uint64_t target = loop.StepsRun() + steps;
        while (loop.StepsRun() < target)
            loop.RunHeadlessFrame();
    }
    void RunSeconds(double seconds) {
        RunSteps(static_cast<std::uint64_t>(seconds / Clock::kStepSeconds + 0.5));
    }
};

struct BallOnStraw : PhysicsScene {
    BallOnStraw() {
        SetUpStraw(strawObject.AddComponent<Collider>());
        ballObject.SetPosition({0.0f, kRestY, 0.0f});
        SetUpBall(ball);
    }

    GameObject& strawObject = scene.CreateObject("Straw");
    GameObject& ballObject = scene.CreateObject("BoppleObject");
    RigidBody& ball = ballObject.AddComponent<RigidBody>();
};

} // namespace bopple::test
