#pragma once
// A scene in simulated time for the presentation tests: frame k runs at
// k / 60 s (frame 0 at 0 s, with no time passing in it).
#include "platform/scene/Euler.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace bopple::presentation_test {

// The caller's own component that effects are started on.
class Runner : public Component {};

class PresentationTest : public ::testing::Test {
protected:
    Services services;
    Scene scene{services};
    FrameLoop loop{scene, services};
    Runner& runner = scene.CreateObject("Controller").AddComponent<Runner>();

    // Runs frames until frame `k` (at k / 60 s) has run.
    void RunThroughFrame(std::uint64_t k) {
        while (services.clock.Frames() < k + 1)
            loop.RunHeadlessFrame();
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            loop.RunHeadlessFrame();
    }
    bool IsRunning(RoutineHandle handle) { return scene.Routines().IsRunning(handle); }
};

// Angles compared the short way round (readings come back in [0, 360)).
inline float AngleGap(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

inline void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                          const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

inline void ExpectEulerNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                            const char* what = "") {
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_LE(AngleGap(actual[axis], expected[axis]), tolerance)
            << what << " angle " << axis << ": " << actual[axis] << " vs " << expected[axis];
}

} // namespace bopple::presentation_test
