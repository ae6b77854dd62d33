// Scripts as a person or a tool writes them, mistakes included: what the game
// says about a bad line, and what reaches the trace from a good one.
#include "app/ScriptInput.h"
#include "app/Game.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace bopple {
namespace {

// Whether `text` is valid UTF-8 throughout.
bool ValidUtf8(const std::string& text) {
    // The index moves by a whole character at a time, so it always stands on what has to be a lead
    // byte.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE3 starts three bytes. Zero marks a byte that cannot
        // start a character: a continuation byte, 0xC0 and 0xC1, or anything above 0xF4.
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        // The second test catches a character cut off by the end of the text, and keeps the loop
        // below from reading past it.
        if (length == 0 || i + length > text.size())
            return false;
        // Each following byte must have 10 as its top two bits: 0x81 & 0xC0 is 0x80 and passes,
        // while a letter such as 0x41 gives 0x40.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

TEST(ScriptInput, ABadLineIsShownCutWithItsLength) {
    // At most 80 bytes of the line are shown: "5 " and 78 x. In the last case "5 " and 77 x make
    // 79, and the next character needs three bytes, so the cut falls before it. The length is that
    // of the whole line: 79 and three times 3 make 88.
    const struct {
        const char* what;
        std::string line;
        std::string shown;
    } cases[] = {
        {"a short line whole", "12 jump",
         "script line 2: unknown action (click NAME, pad PLAYER "
         "BUTTON, tap X Y): 12 jump"},
        {"ten megabytes cut", "5 " + std::string(10'000'000, 'x'),
         "script line 2: unknown action (click NAME, pad PLAYER BUTTON, tap X Y): 5 " +
             std::string(78, 'x') + "... (10000002 bytes)"},
        {"cut before a character, not inside it", "5 " + std::string(77, 'x') + "あいう",
         "script line 2: unknown action (click NAME, pad PLAYER BUTTON, tap X Y): 5 " +
             std::string(77, 'x') + "... (88 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptParse parsed = ParseScript("# first\n" + c.line + "\n40 click StartButton\n");
        EXPECT_TRUE(parsed.actions.empty());
        EXPECT_EQ(parsed.error, c.shown);
    }
}

// A script that is not a file of a script's size is an error naming why,
// and the run does not start: no input run as if none had been given, no
// endless read of a device, no wait on a pipe.
TEST(ScriptInput, AScriptThatIsNotAFileOfAScriptsSizeIsAnError) {
    const test::TempFolder folder("script");
    const std::string pipe = (folder / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Begins with a good line and is then stretched to one byte over the limit, so its size is the
    // reason it is refused.
    const std::string large = (folder / "large.txt").string();
    std::ofstream(large) << "1 click StartButton\n";
    std::filesystem::resize_file(large, kLargestScriptBytes + 1);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {folder.str(), "folder"},
        {"/dev/zero", "not a regular file"},
        {pipe, "not a regular file"},
        {large, "larger than"},
        {(folder / "absent.txt").string(), "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ScriptParse parsed = LoadScript(c.path);
        EXPECT_TRUE(parsed.actions.empty());
        EXPECT_NE(parsed.error.find("cannot read the script " + c.path), std::string::npos)
            << parsed.error;
        EXPECT_NE(parsed.error.find(c.why), std::string::npos) << parsed.error;
        // The same path goes through the whole program as well, which must return 2 and not carry
        // on without the script.
        EXPECT_EQ(RunGame({"--headless", "--steps", "2", "--script", c.path, "--data-dir",
                           (folder / "data").string()}),
                  2);
    }
}

TEST(ScriptInput, AClickNameThatIsNotUtf8ReachesTheTraceAsValidJson) {
    const test::TempFolder folder("script");
    const std::string script = (folder / "input.txt").string();
    const std::string trace = (folder / "trace.jsonl").string();
    // The literal is split because a hex escape takes in all the hex digits that follow it: joined
    // up, the B of Button would become part of \xFE.
    std::ofstream(script) << "4 click Start\xFF\xFE"
                             "Button\n6 click \xE3\x81\x82\n";
    ASSERT_EQ(RunGame({"--headless", "--steps", "8", "--script", script, "--trace", trace,
                       "--data-dir", (folder / "data").string()}),
              0);
    std::ifstream in(trace);
    std::vector<std::string> inputs;
    for (std::string line; std::getline(in, line);) {
        // Holds for all lines of the trace, not just the two clicks picked out below.
        EXPECT_TRUE(ValidUtf8(line)) << line;
        if (line.find("\"event\":\"input\"") != std::string::npos)
            inputs.push_back(line);
    }
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_NE(inputs[0].find("\"target\":\"Start\\u00ff\\u00feButton\""), std::string::npos)
        << inputs[0];
    EXPECT_NE(inputs[1].find("\"target\":\"\xE3\x81\x82\""), std::string::npos) << inputs[1];
}

} // namespace
} // namespace bopple
