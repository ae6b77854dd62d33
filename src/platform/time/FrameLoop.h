#pragma once
// One frame, in this order: pending input events are delivered; starts of
// new components; each physics step that is due runs the game's step
// handlers and then the physics world's step; per-frame updates; routines
// whose waits are over resume; tweens advance; the frame is drawn; routines
// waiting for the end of the frame resume; objects whose destruction is due
// are removed.
#include <cstdint>
#include <functional>

namespace bopple {

class Scene;
struct Services;

struct FrameHooks {
    std::function<void()> deliverInput;
    // Before the game's handlers of step n (counted from 1).
    std::function<void(std::uint64_t step)> beforeStep;
    std::function<void()> physicsStep;
    std::function<void()> draw;
};

class FrameLoop {
public:
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

    FrameLoop(Scene& scene, Services& services) : scene_(scene), services_(services) {}

    FrameHooks hooks;

    // Runs one frame at game time `time`, with every physics step due by then
    // but no more than `maxSteps` of them. Returns the steps run.
    int RunFrame(double time, int maxSteps);

    // Simulated time: frames of exactly 1/60 s, steps of exactly 0.02 s.
    int RunHeadlessFrame(int maxSteps = 8);

    std::uint64_t StepsRun() const { return stepsRun_; }

private:
    Scene& scene_;
    Services& services_;
    std::uint64_t stepsRun_ = 0;
    std::uint64_t headlessFrames_ = 0;
    double lastFrameTime_ = 0.0;
    bool first_ = true;
};

} // namespace bopple
