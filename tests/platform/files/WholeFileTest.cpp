// Temporary files left by writes that were killed: the next write to their
// folder removes those that are surely the game's own and whose writer is
// gone, and nothing else.
#include "platform/files/WholeFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace bopple {
namespace {

TEST(WholeFile, AWriteClearsOnlyItsKindsStaleTemporariesWhoseWriterIsGone) {
    const test::TempFolder folder("whole");
    const std::string png = "\x89PNG\r\n\x1a\n";
    const std::string gone = "2147483646"; // no process has that number
    const std::string mine = std::to_string(::getpid());
    const struct {
        std::string name;
        std::string bytes;
        bool stays;
    } files[] = {
        {"shot.png." + gone + ".3.tmp", png + "half a pict", false},
        {"early.png." + gone + ".1.tmp", "", false}, // killed before its first byte
        {"cut.png." + gone + ".2.tmp", png.substr(0, 3), false},
        {"shot.png." + mine + ".9.tmp", png, true},  // this run is writing it
        {"shot.png.1.4.tmp", png, true},             // its writer still runs
        {"notes.txt." + gone + ".1.tmp", png, true}, // another kind of file
        {"photo.png." + gone + ".5.tmp", "a note of someone else's", true},
        {"shot.png.tmp", png, true},
        {"shot.png." + gone + ".x.tmp", png, true},
        {"shot.png", png, true},
    };
    for (const auto& file : files)
        std::ofstream(folder / file.name, std::ios::binary) << file.bytes;
    std::string error;
    ASSERT_TRUE(WriteWholeFile((folder / "next.png").string(), png + "a picture", error)) << error;
    std::vector<std::string> expected = {"next.png"};
    for (const auto& file : files)
        if (file.stays)
            expected.push_back(file.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(test::NamesIn(folder.path), expected);
}

} // namespace
} // namespace bopple
