#include "platform/time/FrameSkipper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bopple {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

// The times of the animation frames the game runs on, for a display at
// `hertz` over `seconds`, each frame `jitter` early or late in turn.
std::vector<double> TakenFrames(double hertz, double seconds, double jitter = 0.0) {
    FrameSkipper skipper(kPeriod);
    std::vector<double> taken;
    const int frames = static_cast<int>(std::lround(seconds * hertz));
    for (int i = 0; i < frames; ++i) {
        const double now = 5.0 + i / hertz + (i % 2 ? jitter : -jitter);
        if (skipper.Due(now))
            taken.push_back(now);
    }
    return taken;
}

TEST(FrameSkipper, GameFramesAreSixtyASecondOnAnyFastDisplay) {
    struct Case {
        double hertz;
        double jitter;
        // The longest gap between two game frames, in display intervals.
        int longestGap;
    };
    const Case cases[] = {
        {60.0, 0.0, 1},  {60.0, 0.001, 1},  {59.94, 0.0, 1}, {61.0, 0.0, 1},
        {90.0, 0.0, 2},  {90.0, 0.0005, 2}, {120.0, 0.0, 2}, {120.0, 0.001, 2},
        {144.0, 0.0, 3}, {144.0, 0.001, 3}, {165.0, 0.0, 3}, {240.0, 0.0005, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hertz << " Hz, jitter " << c.jitter);
        const double seconds = 10.0;
        const std::vector<double> taken = TakenFrames(c.hertz, seconds, c.jitter);
        const double expected = c.hertz < 80.0 ? c.hertz * seconds : 60.0 * seconds;
        // No drift: the count over ten seconds is the rate's, to a frame.
        EXPECT_NEAR(static_cast<double>(taken.size()), expected, 1.5);
        // No doubling and no long holes: every gap is one to a few intervals.
        for (std::size_t i = 1; i < taken.size(); ++i) {
            const double gap = (taken[i] - taken[i - 1]) * c.hertz;
            ASSERT_GE(gap, 1.0 - 2.5 * c.jitter * c.hertz - 1e-6) << "frame " << i;
            ASSERT_LE(gap, c.longestGap + 2.5 * c.jitter * c.hertz + 1e-6) << "frame " << i;
        }
    }
}

TEST(FrameSkipper, ASlowDisplayHasEveryFrameAndAGapBringsNoBurst) {
    // 30 Hz: every animation frame is a game frame.
    EXPECT_EQ(TakenFrames(30.0, 2.0).size(), 60u);

    FrameSkipper skipper(kPeriod);
    double now = 1.0;
    for (int i = 0; i < 120; ++i, now += 1.0 / 120.0)
        skipper.Due(now);
    // The page hidden for four seconds: the first frame back is taken, and
    // the next ones keep the plain rate instead of catching up.
    now += 4.0;
    int taken = 0;
    for (int i = 0; i < 120; ++i, now += 1.0 / 120.0)
        taken += skipper.Due(now) ? 1 : 0;
    EXPECT_NEAR(taken, 60, 1);

    // A restart takes the next frame whatever the grid said.
    FrameSkipper restarted(kPeriod);
    EXPECT_TRUE(restarted.Due(2.0));
    EXPECT_FALSE(restarted.Due(2.0 + 1.0 / 240.0));
    restarted.Restart();
    EXPECT_TRUE(restarted.Due(2.0 + 2.0 / 240.0));
}

} // namespace
} // namespace bopple
