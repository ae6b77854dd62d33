#pragma once
// Picks, of a display's animation frames (60, 90, 120 or 144 a second, as
// the browser calls them), those on which the game runs a frame, so that the
// game's frames come a period apart (60 a second) whatever the display's
// rate. The frames are due on a fixed grid of the period, so that the rate
// does not drift, and an animation frame is taken when it is the nearest to
// the next due time: one that falls within half a display interval of it.
// A display near the period (a 59 or 61 Hz one) or slower has every frame
// taken; after a gap (the
// page hidden, a long frame) the grid starts again from the frame after it,
// with no burst of frames to catch up. Never more than one game frame an
// animation frame.
namespace bopple {

class FrameSkipper {
public:
    explicit FrameSkipper(double periodSeconds) : period_(periodSeconds) {}

    // At an animation frame at `now` (seconds on one steady clock): whether
    // the game runs a frame on it.
    bool Due(double now);

    // Starts the grid again at the next animation frame (after a pause).
    void Restart() { started_ = false; }

    // The display's interval between animation frames as seen so far.
    double DisplayInterval() const { return interval_; }

private:
    double period_;
    double interval_ = 0.0;
    double last_ = 0.0;
    double next_ = 0.0;
    bool started_ = false;
};

} // namespace bopple
