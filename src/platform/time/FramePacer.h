#pragma once
// Paces a window's frames to a steady rate where the swap does not wait for
// the display (no vsync, or a driver such as SDL's offscreen one that says it
// has vsync and returns at once). Frames that already took about a frame's
// time (the swap waited, or the frame was heavy) are left alone and the pace
// starts again from them, so a vsynced display keeps its own rhythm and a
// late frame brings no burst of quick ones after it.
namespace bopple {

class FramePacer {
public:
    explicit FramePacer(double frameSeconds) : period_(frameSeconds) {}

    // At the end of a frame that began at `frameStart`, now being `now`
    // (seconds on one clock): how long to wait before the next frame begins.
    double SecondsToWait(double frameStart, double now);

    // Where the last swap returned at once, a frame is best held before its
    // swap, its picture finished, so that pictures are shown a period apart
    // however long each took to draw; where the swap waits (for the
    // display), after it, as the display allows.
    bool HoldsBeforeSwap() const { return lastSwap_ < kQuickSwap; }
    void SwapTook(double seconds) { lastSwap_ = seconds; }

private:
    static constexpr double kQuickSwap = 0.001;
    double period_;
    double lastSwap_ = 0.0;
    // When the frame being ended was due to end.
    double due_ = 0.0;
    bool started_ = false;
};

} // namespace bopple
