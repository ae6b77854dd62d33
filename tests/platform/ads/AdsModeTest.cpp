/*
 * Checks how the command line picks the advertisement mode: a known word sets it, no option means
 * Fill, and a bad value gives an error in place of options.
 */
#include "platform/ads/AdsMode.h"
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

TEST(AdsCommandLine, ReadsTheAdsModeAndDefaultsToFill) {
    struct Case {
        std::vector<std::string> args;
        AdsMode mode;
    };
    const std::vector<Case> cases = {
        {{}, AdsMode::Fill},
        {{"--ads", "fill"}, AdsMode::Fill},
        {{"--ads", "fail"}, AdsMode::Fail},
        {{"--headless", "--ads", "off", "--steps", "3"}, AdsMode::Off},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseCommandLine(c.args);
        // The options are empty when parsing fails, so this has to stop the test before they are
        // read.
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->adsMode, c.mode) << AdsModeName(c.mode);
    }
    // The option takes just its own value, so the one after it is still parsed.
    EXPECT_EQ(ParseCommandLine({"--ads", "off", "--steps", "3"}).options->steps, 3);
}

TEST(AdsCommandLine, RejectsABadAdsModeWithAReason) {
    // A missing value, an empty one, the wrong case and an unknown word all end in the same
    // message.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--ads"}, {"--ads", ""}, {"--ads", "FILL"}, {"--ads", "none"}}) {
        const ParseResult r = ParseCommandLine(args);
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.error, "--ads needs fill, fail or off");
    }
    EXPECT_NE(UsageText().find("--ads fill|fail|off"), std::string::npos);
}

} // namespace
} // namespace bopple
