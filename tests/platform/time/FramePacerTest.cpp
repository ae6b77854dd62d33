#include "platform/time/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The window's order: a frame draws (for `draw[i]` seconds); where the
// pacer says so it is held before its swap, else after it; `vsync` makes the
// swap wait for the display's next refresh, else it takes 0.1 ms. The times
// at which the swaps end: when the pictures are shown.
std::vector<double> SwapEnds(const std::vector<double>& draw, bool vsync) {
    constexpr double kRefresh = 1.0 / 59.94;
    FramePacer pacer(kPeriod);
    std::vector<double> shown;
    double now = 10.0;
    for (double seconds : draw) {
        const double start = now;
        now += seconds;
        const bool held = pacer.HoldsBeforeSwap();
        if (held)
            now += pacer.SecondsToWait(start, now);
        const double swapStart = now;
        now = vsync ? (std::floor(now / kRefresh) + 1.0) * kRefresh : now + 0.0001;
        pacer.SwapTook(now - swapStart);
        shown.push_back(now);
        if (!held)
            now += pacer.SecondsToWait(start, now);
    }
    return shown;
}

TEST(FramePacer, HeldBeforeTheSwapPicturesAreShownAPeriodApartHoweverLongTheyTookToDraw) {
    std::vector<double> uneven;
    for (int i = 0; i < 300; ++i)
        uneven.push_back(0.002 + 0.009 * ((i * 7) % 10) / 10.0); // 2 to 10 ms
    const std::vector<double> quick = SwapEnds(uneven, false);
    for (std::size_t i = 2; i < quick.size(); ++i)
        EXPECT_NEAR(quick[i] - quick[i - 1], kPeriod, 1e-6) << i;
    // Where the display paces the swap, the hold never makes a frame miss a
    // refresh.
    const std::vector<double> synced = SwapEnds(uneven, true);
    for (std::size_t i = 2; i < synced.size(); ++i)
        EXPECT_NEAR(synced[i] - synced[i - 1], 1.0 / 59.94, 1e-6) << i;
}

} // namespace
} // namespace bopple
