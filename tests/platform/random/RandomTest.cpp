/*
 * Draws numbers from fixed seeds and checks their limits, their spread and that equal seeds give
 * equal sequences. Fixed seeds keep the statistical bounds from failing by chance between runs.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <map>

namespace bopple {
namespace {

TEST(Random, IntegersStayInTheirHalfOpenRangeAndCoverIt) {
    Random random(42);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int v = random.Range(1, 5);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 5);
        ++seen[v];
    }
    // Range(1, 5) can give 1 to 4, so 4000 even draws put about 1000 on each.
    EXPECT_EQ(seen.size(), 4u);
    for (const auto& [value, count] : seen)
        EXPECT_NEAR(count, 1000, 150) << value;
}

TEST(Random, AnEmptyRangeGivesItsLowerEnd) {
    Random random(1);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(7, 3), 7);
}

TEST(Random, FractionsLieInZeroToOneAndTheSeedFixesThem) {
    Random a(9), b(9);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = a.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_EQ(v, b.Value());
        sum += v;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

} // namespace
} // namespace bopple
