#include "platform/time/FrameSkipper.h"

namespace bopple {

namespace {

// Intervals longer than this are gaps (a hidden page, a stall), not the
// display's rate.
constexpr double kLongestInterval = 0.1;
// How much a new interval moves the estimate of the display's.
constexpr double kIntervalWeight = 0.1;
// A display this near the period or slower (up to some 80 Hz for 60 game
// frames) has every frame taken: skipping one now and then where a display
// runs a little fast would show as a hitch.
constexpr double kNearPeriod = 0.75;

} // namespace

bool FrameSkipper::Due(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        next_ = now + period_;
        return true;
    }
    const double delta = now - last_;
    last_ = now;
    if (delta > 0.0 && delta < kLongestInterval)
        interval_ = interval_ == 0.0 ? delta : interval_ + kIntervalWeight * (delta - interval_);
    // Taken when the next animation frame would be later than the due time
    // by more than this one is early.
    if (interval_ < kNearPeriod * period_ && now + 0.5 * interval_ < next_)
        return false;
    next_ += period_;
    // Behind the grid by a period or more (a slow display, a gap): it starts
    // again from here.
    if (next_ <= now)
        next_ = now + period_;
    return true;
}

} // namespace bopple
