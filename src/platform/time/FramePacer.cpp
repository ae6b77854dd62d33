#include "platform/time/FramePacer.h"

namespace bopple {

namespace {

// A frame that took this share of the period waited for the display itself
// (or could not be quicker): it sets the pace.
constexpr double kFullFrame = 0.9;

} // namespace

double FramePacer::SecondsToWait(double frameStart, double now) {
    const double due = started_ ? due_ + period_ : frameStart + period_;
    started_ = true;
    if (now >= due || now - frameStart >= kFullFrame * period_) {
        due_ = now;
        return 0.0;
    }
    due_ = due;
    return due - now;
}

} // namespace bopple
