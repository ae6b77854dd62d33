/*
 * Runs one table of words through ParseNumber twice, as a float and as an int, then tries the
 * limits of an unsigned 64-bit integer.
 */
#include "platform/app/ParseNumber.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace bopple {
namespace {

TEST(ParseNumber, AWordThatIsANumberAndNothingElse) {
    struct Case {
        const char* word;
        bool isFloat;   // a floating-point number
        bool isInteger; // an int
        double value;
    };
    const Case cases[] = {
        {"12", true, true, 12},
        {"-3", true, true, -3},
        {"0.25", true, false, 0.25},
        {"-1.5e2", true, false, -150},
        {"1e400", false, false, 0}, // too large for either
        {"1e39", false, false, 0},  // a double, but too large for a float
        {"-3.5e38", false, false, 0},
        {"3e38", true, false, 3e38},
        {"99999999999", true, false, 99999999999.0},
        {"", false, false, 0},
        {" 1", false, false, 0},
        {"1 ", false, false, 0},
        {"+1", false, false, 0},
        {"0x10", false, false, 0},
        {"1.5.", false, false, 0},
        {"nan", false, false, 0},
        {"abc", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // No word in the table means 7, so a 7 found afterwards shows that a refused word left the
        // output untouched.
        float f = 7.0f;
        EXPECT_EQ(ParseNumber(c.word, f), c.isFloat);
        EXPECT_FLOAT_EQ(f, c.isFloat ? static_cast<float>(c.value) : 7.0f);
        int i = 7;
        EXPECT_EQ(ParseNumber(c.word, i), c.isInteger);
        // The cast runs just for accepted integers; 99999999999 does not fit a 32-bit int, and
        // converting it would be undefined.
        EXPECT_EQ(i, c.isInteger ? static_cast<int>(c.value) : 7);
    }
    std::uint64_t big = 0;
    // This is 2^64 - 1; a path through double would round it to 2^64.
    EXPECT_TRUE(ParseNumber("18446744073709551615", big));
    EXPECT_EQ(big, UINT64_MAX);
    EXPECT_FALSE(ParseNumber("-1", big));
}

} // namespace
} // namespace bopple
