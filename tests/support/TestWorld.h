#pragma once
// A scene with its services and frame loop, driven in simulated time.
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLoop.h"

#include <cstdint>

namespace bopple::test {

struct TestWorld {
    explicit TestWorld(std::uint64_t seed = 1)
        : services(seed), scene(services), loop(scene, services) {}

    // Runs headless frames (1/60 s each).
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            loop.RunHeadlessFrame();
    }
    // Runs headless frames until `steps` more physics steps have run.
    void RunSteps(std::uint64_t steps) {
        const std::uint64_t target = loop.StepsRun() + steps;
        while (loop.StepsRun() < target)
            loop.RunHeadlessFrame(static_cast<int>(target - loop.StepsRun()));
    }
    // Runs frames until game time reaches `seconds`.
    void RunUntil(double seconds) {
        while (services.clock.FrameTime() + 1e-9 < seconds)
            loop.RunHeadlessFrame();
    }

    Services services;
    Scene scene;
    FrameLoop loop;
};

} // namespace bopple::test
