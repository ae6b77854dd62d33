/*
 * Feeds argument lists to ParseCommandLine and checks the three ways it can end: options to run
 * with, a reason for refusal, or a request for help or the version. A refusal leaves `options`
 * empty and fills `error`, so a caller can test `options` first.
 */
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

#include <utility>

namespace bopple {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    const ParseResult r =
        ParseCommandLine({"--headless", "--lang", "ja", "--seed", "77", "--data-dir", "/tmp/d",
                          "--trace", "-", "--steps", "3"});
    // ASSERT and not EXPECT, because the lines below dereference `options`.
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->language, "ja");
    EXPECT_EQ(r.options->seed, 77u);
    EXPECT_TRUE(r.options->seedGiven);
    EXPECT_EQ(r.options->dataFolder, "/tmp/d");
    // A lone dash is taken as the value of --trace, not as another option.
    EXPECT_EQ(r.options->tracePath, "-");
    EXPECT_EQ(r.options->steps, 3);
}

TEST(CommandLine, TheWholeSeedRangeIsTakenAndNoSeedIsNoneGiven) {
    // Both ends of the 32-bit range are valid. Since 0 is a real seed, `seedGiven` is what tells a
    // chosen 0 from no seed at all.
    for (const auto& [text, seed] : {std::pair{"0", 0ull}, std::pair{"4294967295", 4294967295ull}}) {
        const ParseResult r = ParseCommandLine({"--seed", text});
        ASSERT_TRUE(r.options) << text;
        EXPECT_EQ(r.options->seed, seed);
    }
    const ParseResult none = ParseCommandLine({"--headless"});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->seedGiven);
}

TEST(CommandLine, RejectsBadArgumentsWithAReason) {
    // Covers unknown options, missing or empty values, negative numbers, trailing characters as in
    // "3x", and words that belong to no option.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--steps"}, {"--steps", "-1"},  {"--steps", "3x"}, {"--seed", "abc"},
        {"--lang"},  {"--trace"}, {"--data-dir", ""}, {"extra"},
        // Past the 32 bits the random source keeps: it would play as seed 0.
        {"--seed", "4294967296"}, {"--seed", "-1"},
    };
    for (const auto& args : bad) {
        const ParseResult r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

TEST(CommandLine, HelpAndVersionWinOverTheRestAndTheHelpSaysWhereTheRankIs) {
    // --bogus is refused on its own above, but after --version it raises no error. With -h before
    // --version only help is reported.
    const struct {
        std::vector<std::string> args;
        bool help, version;
    } cases[] = {
        {{"--version"}, false, true},
        {{"--headless", "--version", "--bogus"}, false, true},
        {{"--help"}, true, false},
        {{"-h", "--version"}, true, false},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseCommandLine(c.args);
        EXPECT_EQ(r.help, c.help) << c.args[0];
        EXPECT_EQ(r.version, c.version) << c.args[0];
        EXPECT_TRUE(r.error.empty()) << c.args[0];
    }
    const std::string usage = UsageText();
    EXPECT_NE(usage.find("--version"), std::string::npos);
    EXPECT_NE(usage.find("store.txt"), std::string::npos);
    EXPECT_NE(usage.find("~/.local/share/Bopple/Bopple"), std::string::npos) << usage;
    EXPECT_NE(usage.find("BOPPLE_ASSETS"), std::string::npos) << usage;
}

} // namespace
} // namespace bopple
