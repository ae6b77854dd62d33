#include "platform/time/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace bopple {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

// Runs frames whose work (swap included) takes the given seconds, one after
// another, waiting as the pacer says; the times at which frames begin.
std::vector<double> FrameStarts(const std::vector<double>& work) {
    FramePacer pacer(kPeriod);
    std::vector<double> starts;
    double now = 10.0;
    for (double seconds : work) {
        starts.push_back(now);
        const double start = now;
        now += seconds;
        now += pacer.SecondsToWait(start, now);
    }
    starts.push_back(now);
    return starts;
}

TEST(FramePacer, QuickFramesAreHeldToTheRateAndSlowOnesAreNotMadeUpFor) {
    struct Case {
        const char* what;
        std::vector<double> work;
        double firstToLast; // from the first frame's start to the end of the last
    };
    const std::vector<double> quick(600, 0.002);
    std::vector<double> oneLate(120, 0.004);
    oneLate[60] = 0.050;
    const Case cases[] = {
        // A swap that returns at once (SDL's offscreen driver): 60 a second.
        {"quick frames", quick, 600 * kPeriod},
        // A swap that waits for a 60 Hz display: never delayed further.
        {"vsynced frames", std::vector<double>(300, 1.0 / 59.94), 300 / 59.94},
        // A frame heavier than the period: the next ones keep the plain pace
        // from its end instead of hurrying to catch up.
        {"one late frame", oneLate, 119 * kPeriod + 0.050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> starts = FrameStarts(c.work);
        EXPECT_NEAR(starts.back() - starts.front(), c.firstToLast, 1e-9);
        for (std::size_t i = 1; i < starts.size(); ++i)
            EXPECT_GE(starts[i] - starts[i - 1], std::min(kPeriod, c.work[i - 1]) - 1e-9) << i;
    }
}

} // namespace
} // namespace bopple
