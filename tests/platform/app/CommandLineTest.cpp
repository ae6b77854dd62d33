#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    const ParseResult r =
        ParseCommandLine({"--headless", "--lang", "ja", "--seed", "77", "--data-dir", "/tmp/d",
                          "--trace", "-", "--steps", "3"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->language, "ja");
    EXPECT_EQ(r.options->seed, 77u);
    EXPECT_TRUE(r.options->seedGiven);
    EXPECT_EQ(r.options->dataFolder, "/tmp/d");
    EXPECT_EQ(r.options->tracePath, "-");
    EXPECT_EQ(r.options->steps, 3);
}

TEST(CommandLine, RejectsBadArgumentsWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--steps"}, {"--steps", "-1"},  {"--steps", "3x"}, {"--seed", "abc"},
        {"--lang"},  {"--trace"}, {"--data-dir", ""}, {"extra"},
    };
    for (const auto& args : bad) {
        const ParseResult r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

} // namespace
} // namespace bopple
