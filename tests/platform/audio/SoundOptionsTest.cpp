// The command line's sound options.
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

// Each flag must start out false and be found wherever it stands, here on both sides of
// --headless.
TEST(SoundOptions, MuteAndRealtimeAreOffUnlessAskedFor) {
    const ParseResult plain = ParseCommandLine({"--headless"});
    // The options are dereferenced on the next lines, so a failed parse has to end the test here.
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->mute);
    EXPECT_FALSE(plain.options->realtime);

    const ParseResult both = ParseCommandLine({"--mute", "--headless", "--realtime"});
    ASSERT_TRUE(both.options);
    EXPECT_TRUE(both.options->mute);
    EXPECT_TRUE(both.options->realtime);
    EXPECT_TRUE(both.options->headless);

    EXPECT_NE(UsageText().find("--mute"), std::string::npos);
    EXPECT_NE(UsageText().find("--realtime"), std::string::npos);
}

} // namespace
} // namespace bopple
