/*
 * Drives one frame of the game: it sets the clock, gives input, scene, physics, audio and routines
 * their turns, and returns how many physics steps ran. Steps are counted from the start of the
 * run, so one held back by the limit stays due and runs in a later frame.
 */
#include "platform/time/FrameLoop.h"

#include "platform/ads/AdsSdk.h"
#include "platform/audio/AudioServer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenRunner.h"

namespace bopple {

int FrameLoop::RunFrame(double time, int maxSteps) {
    // The first frame has no earlier one to measure from.
    const float delta = first_ ? 0.0f : static_cast<float>(time - lastFrameTime_);
    first_ = false;
    lastFrameTime_ = time;
    Clock& clock = services_.clock;
    clock.BeginFrame(time, delta);

    if (hooks.deliverInput)
        hooks.deliverInput();
    // Ads reports reach the game on the main thread, right after input.
    services_.ads.Pump();
    scene_.RunStarts();

    int steps = 0;
    while (steps < maxSteps) {
        // Multiplying the count keeps rounding from adding up. The first step is at 0 s, so a
        // frame at 1/60 s runs none and one at 2/60 s runs the step at 0.02 s.
        const double stepTime = static_cast<double>(stepsRun_) * Clock::kStepSeconds;
        if (stepTime > time + 1e-9)
            break;
        ++stepsRun_;
        ++steps;
        clock.BeginStep(stepTime);
        if (hooks.beforeStep)
            hooks.beforeStep(stepsRun_);
        scene_.FixedStep();
        services_.physics.Step(scene_);
        if (hooks.physicsStep)
            hooks.physicsStep();
        clock.EndStep();
    }

    scene_.Update(delta);
    services_.audio.Update(delta);
    scene_.Routines().ResumeDue();
    scene_.Tweens().Advance(delta);
    if (hooks.draw)
        hooks.draw();
    scene_.Routines().ResumeEndOfFrame();
    scene_.FlushDestroyed();
    return steps;
}

int FrameLoop::RunHeadlessFrame(int maxSteps) {
    const double time = static_cast<double>(headlessFrames_) * kHeadlessFrameSeconds;
    ++headlessFrames_;
    return RunFrame(time, maxSteps);
}

} // namespace bopple
