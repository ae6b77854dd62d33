#pragma once
// Game time. During a physics step Now() is that step's time; otherwise it is
// the time of the frame being run.
#include <cstdint>

namespace bopple {

class Clock {
public:
    static constexpr double kStepSeconds = 0.02;

    double Now() const { return inStep_ ? stepTime_ : frameTime_; }
    double FrameTime() const { return frameTime_; }
    float FrameDelta() const { return frameDelta_; }
    std::uint64_t Frames() const { return frames_; }
    // Physics steps begun since start; during step n (counted from 1) this is n.
    std::uint64_t Steps() const { return steps_; }
    bool InStep() const { return inStep_; }

    void BeginFrame(double time, float delta) {
        frameTime_ = time;
        frameDelta_ = delta;
        ++frames_;
    }
    void BeginStep(double time) {
        stepTime_ = time;
        ++steps_;
        inStep_ = true;
    }
    void EndStep() { inStep_ = false; }

private:
    double frameTime_ = 0.0;
    double stepTime_ = 0.0;
    float frameDelta_ = 0.0f;
    std::uint64_t frames_ = 0;
    std::uint64_t steps_ = 0;
    bool inStep_ = false;
};

} // namespace bopple
