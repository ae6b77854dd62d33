#include "platform/window/BackingSize.h"

#include <gtest/gtest.h>

#include <limits>

namespace bopple {
namespace {

TEST(BackingSize, PageSizeTimesPixelRatioRoundedAndBounded) {
    struct Case {
        glm::dvec2 css;
        double ratio;
        glm::ivec2 expected;
    };
    const Case cases[] = {
        {{390, 844}, 3.0, {1170, 2532}},       // a phone held portrait
        {{412.5, 915.5}, 2.625, {1083, 2403}}, // fractional sizes and ratios round
        {{1080, 1920}, 1.0, {1080, 1920}},
        {{360, 640}, 0.0, {360, 640}}, // no ratio reported: one pixel each
        {{360, 640}, std::numeric_limits<double>::quiet_NaN(), {360, 640}},
        {{0, 0}, 2.0, {1, 1}}, // a hidden canvas still has a pixel
        {{-5, 10}, 1.0, {1, 10}},
        {{2560, 1440}, 2.0, {4096, 2304}}, // too large: the shape kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackingSize(c.css, c.ratio), c.expected)
            << c.css.x << "x" << c.css.y << " at " << c.ratio;
}

} // namespace
} // namespace bopple
