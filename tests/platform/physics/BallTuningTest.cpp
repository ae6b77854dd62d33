// Measures the ball's tuning on the straw: what one push, a bonus push and a
// steady advantage do. The numbers pinned here are the ones TUNING.md quotes.
#include "BallOnStraw.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace bopple::test {
namespace {

TEST(BallTuning, RestsOnTheStrawForAMinute) {
    BallOnStraw world;
    for (int second = 1; second <= 60; ++second) {
        world.RunSeconds(1.0);
        const glm::vec3 p = world.ball.Position();
        ASSERT_EQ(p.x, 0.0f) << "at " << second << " s";
        ASSERT_NEAR(p.y, kRestY, 1e-4f) << "at " << second << " s";
        ASSERT_NEAR(p.z, 0.0f, 1e-6f) << "at " << second << " s";
        ASSERT_NEAR(glm::length(world.ball.Velocity()), 0.0f, 1e-4f) << "at " << second << " s";
    }
    EXPECT_TRUE(world.ball.IsSimulated());
}

struct PushCase {
    const char* name;
    float impulse;
    float distanceLow;
    float distanceHigh;
};

class OnePush : public ::testing::TestWithParam<PushCase> {};

// Pushes once after the ball has settled, both ways, and follows it until it
// has stopped.
TEST_P(OnePush, CarriesThePinnedDistanceBothWaysAndStops) {
    const PushCase& c = GetParam();
    float travelled[2] = {};
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        BallOnStraw world;
        world.RunSeconds(0.5);
        const glm::vec3 start = world.ball.Position();
        world.ball.AddImpulse({0.0f, 0.0f, sign * c.impulse});
        // Δv = J / m at once.
        EXPECT_FLOAT_EQ(world.ball.Velocity().z, sign * c.impulse / world.ball.mass);

        double stoppedAt = -1.0;
        for (int step = 1; step <= 150; ++step) {
            world.RunSteps(1);
            if (stoppedAt < 0.0 && std::fabs(world.ball.Velocity().z) < 1e-3f)
                stoppedAt = step * Clock::kStepSeconds;
        }
        const glm::vec3 after = world.ball.Position();
        travelled[side] = after.z - start.z;
        std::printf("[ measured ] %s push %+.2f N·s: %.4f m, under 1 mm/s after %.2f s\n", c.name,
                    sign * c.impulse, travelled[side], stoppedAt);
        EXPECT_GT(sign * travelled[side], c.distanceLow);
        EXPECT_LT(sign * travelled[side], c.distanceHigh);
        EXPECT_NEAR(after.y, kRestY, 1e-4f);
        EXPECT_EQ(after.x, 0.0f);
        // At rest after 3 s, and it stays there.
        EXPECT_LT(std::fabs(world.ball.Velocity().z), 1e-4f);
        world.RunSeconds(1.0);
        EXPECT_NEAR(world.ball.Position().z, after.z, 1e-5f);
        if (c.impulse == kOkPush) {
            // An OK push has settled (under 1 mm/s) within about a second.
            EXPECT_GT(stoppedAt, 0.0);
            EXPECT_LT(stoppedAt, 1.2);
        }
    }
    EXPECT_NEAR(travelled[0], -travelled[1], 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(BallTuning, OnePush,
                         ::testing::Values(PushCase{"Ok", kOkPush, 0.090f, 0.096f},
                                           PushCase{"Bonus", kBonusPush, 0.31f, 0.34f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A player's pad, reduced to a schedule: it pushes in the game's step
// handlers, before the physics step, like the real pads.
struct Pusher : Component {
    RigidBody* ball = nullptr;
    int period = 25; // steps between pushes
    int offset = 0;
    float impulse = kOkPush;
    std::uint64_t steps = 0;
    void FixedStep() override {
        if (steps++ % static_cast<std::uint64_t>(period) == static_cast<std::uint64_t>(offset))
            ball->AddImpulse({0.0f, 0.0f, impulse});
    }
};

struct StreamCase {
    const char* name;
    int forwardPeriod;  // steps between pushes towards +z
    int backwardPeriod; // steps between pushes towards -z; 0: none
    double low;
    double high;
};

class SteadyAdvantage : public ::testing::TestWithParam<StreamCase> {};

// Two net pushes a second drive the ball from the centre to the marker at
// z = 1.9 in 8–15 s, whether the other side is silent or pushes back.
TEST_P(SteadyAdvantage, ReachesTheMarkerInTime) {
    const StreamCase& c = GetParam();
    BallOnStraw world;
    Pusher& forward = world.scene.CreateObject("Pad1").AddComponent<Pusher>();
    forward.ball = &world.ball;
    forward.period = c.forwardPeriod;
    if (c.backwardPeriod > 0) {
        Pusher& backward = world.scene.CreateObject("Pad2").AddComponent<Pusher>();
        backward.ball = &world.ball;
        backward.period = c.backwardPeriod;
        backward.offset = 7;
        backward.impulse = -kOkPush;
    }
    double reachedAt = -1.0;
    for (int step = 1; step <= 50 * 20; ++step) {
        world.RunSteps(1);
        if (world.ball.Position().z >= 1.9f) {
            reachedAt = step * Clock::kStepSeconds;
            break;
        }
    }
    std::printf("[ measured ] %s: z = 1.9 after %.2f s\n", c.name, reachedAt);
    EXPECT_GE(reachedAt, 8.0);
    EXPECT_LE(reachedAt, 15.0);
    EXPECT_GE(reachedAt, c.low);
    EXPECT_LE(reachedAt, c.high);
    EXPECT_NEAR(world.ball.Position().y, kRestY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(BallTuning, SteadyAdvantage,
                         ::testing::Values(StreamCase{"TwoPerSecondAlone", 25, 0, 8.8, 9.5},
                                           StreamCase{"ThreeAgainstOne", 17, 50, 9.2, 10.2},
                                           StreamCase{"FourAgainstTwo", 13, 25, 9.5, 10.5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bopple::test
