// Outputs that would land on what the game keeps in its data folder, by any
// name, are found; every other path is left to the user.
#include "platform/files/DataFolderFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace bopple {
namespace {

namespace fs = std::filesystem;

// The test builds a real data folder plus symbolic and hard links to it from outside, then runs
// WritesOverKeptFile over a table of paths, checking both the answer and that the last argument is
// filled only when the answer is true.
TEST(DataFolderFiles, AnOutputOnAKeptFileIsFoundByAnyNameForIt) {
    const test::TempFolder temp("kept");
    const fs::path data = temp / "data";
    fs::create_directories(data / "programs");
    std::ofstream(data / "store.txt") << "bopple-store 1\nCLASS=5\n";
    std::ofstream(data / "backdrop.bin") << "picture";
    std::ofstream(data / "programs" / "0123.bin") << "binary";
    fs::create_symlink(data / "store.txt", temp / "link.txt");
    // A hard link has no target to resolve, so comparing resolved paths alone would not match it
    // to the kept file.
    fs::create_hard_link(data / "store.txt", temp / "hard.txt");
    fs::create_hard_link(data / "programs" / "0123.bin", temp / "hard.bin");
    fs::create_symlink(data, temp / "data-link");
    std::ofstream(temp / "other.txt") << "mine";
    const std::string d = data.string();
    // Rows such as store.txt.lock and programs/new.png are kept although no such file was created,
    // while trace.jsonl in the same folder is not.
    const struct {
        std::string output;
        bool kept;
    } cases[] = {
        {d + "/store.txt", true},
        {d + "//./store.txt", true},
        {d + "/../data/store.txt", true},
        {(temp / "data-link" / "store.txt").string(), true},
        {(temp / "link.txt").string(), true},
        {(temp / "hard.txt").string(), true},
        {(temp / "hard.bin").string(), true},
        {d + "/store.txt.unreadable", true},
        {d + "/store.txt.lock", true},
        {d + "/backdrop.bin", true},
        {d + "/image_snapshot.png", true},
        {d + "/programs/0123.bin", true},
        {d + "/programs/new.png", true},
        {d + "/trace.jsonl", false},
        {d + "/store.txt.png/..", false}, // the data folder itself
        {(temp / "other.txt").string(), false},
        {(temp / "new.png").string(), false},
        {"/dev/null", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        std::string kept;
        EXPECT_EQ(WritesOverKeptFile(c.output, d, kept), c.kept);
        EXPECT_EQ(kept.empty(), !c.kept) << kept;
    }
    // The same, with the data folder named relative to the working folder.
    const fs::path was = fs::current_path();
    // "data" names the kept folder only from here, and a bare "store.txt" now means one beside it,
    // hence false. The working folder belongs to the whole process; EXPECT rather than ASSERT lets
    // a failed check still reach the line that restores it.
    fs::current_path(temp.path);
    std::string kept;
    EXPECT_TRUE(WritesOverKeptFile(d + "/store.txt", "data", kept));
    EXPECT_TRUE(WritesOverKeptFile("./data/store.txt", d, kept));
    EXPECT_FALSE(WritesOverKeptFile("store.txt", "data", kept));
    fs::current_path(was);
}

} // namespace
} // namespace bopple
