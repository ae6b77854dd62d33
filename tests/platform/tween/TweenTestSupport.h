#pragma once
// Shared bits of the tween tests: a scene to tween in and time in steps that
// add up exactly (1/64 s, close to a 60 Hz frame).
#include "platform/scene/Euler.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bopple::tween_test {

inline constexpr float kFrame = 1.0f / 64.0f;

class TweenTest : public ::testing::Test {
protected:
    Services services;
    Scene scene{services};
    TweenRunner& tweens = scene.Tweens();

    void Run(int frames, float delta = kFrame) {
        for (int i = 0; i < frames; ++i)
            tweens.Advance(delta);
    }
};

// The same turn, whichever of the two quaternions for it is used.
inline bool SameTurn(const glm::quat& a, const glm::quat& b, float tolerance = 1e-5f) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.0f - tolerance;
}

inline bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

} // namespace bopple::tween_test
