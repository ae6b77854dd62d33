// PNG files: what is written reads back the same; failures say which file and
// leave whatever was at the path as it was.
#include "platform/render/Png.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bopple::test {
namespace {

namespace fs = std::filesystem;

// Four bytes a pixel, starting 11, 48, 85, 122. As 37 is odd, the values run through all 256
// before they repeat, so swapped channels, shifted rows or a dropped alpha would show up in a
// comparison.
std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return rgba;
}

// The whole file, byte for byte. A file that cannot be opened gives an empty string, not an error.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Png, WhatIsWrittenReadsBackTheSameAndReplacesTheOldFile) {
    const TempFolder folder("png");
    const int width = 5, height = 3;
    const std::vector<std::uint8_t> rgba = Pattern(width, height);
    const std::string path = (folder / "picture.png").string();
    // The stream is a temporary, closed at the end of the statement, so the old contents are on
    // disk before the write starts.
    std::ofstream(path) << "an older picture";
    std::string error;
    ASSERT_TRUE(WritePng(path, width, height, rgba.data(), &error)) << error;
    int w = 0, h = 0;
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(ReadPng(path, w, h, back, &error)) << error;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(back, rgba) << "rows from the top, alpha kept";
    EXPECT_EQ(NamesIn(folder.path), std::vector<std::string>{"picture.png"})
        << "no temporary file is left behind";
}

TEST(Png, FailuresNameTheFile) {
    const TempFolder folder("png");
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    std::string error;
    const std::string missing = (folder / "no_such_folder" / "picture.png").string();
    EXPECT_FALSE(WritePng(missing, 1, 1, pixel, &error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_FALSE(WritePng((folder / "empty.png").string(), 0, 1, pixel, &error));
    // Emptied so that a message left by the calls above cannot satisfy the next check.
    error.clear();
    EXPECT_FALSE(
        WritePng((folder / "short.png").string(), 4, 4, std::vector<std::uint8_t>(10), &error));
    // A 4x4 picture needs 64 bytes and only 10 were given; the message has to name the size asked
    // for.
    EXPECT_NE(error.find("4x4"), std::string::npos) << error;

    const fs::path notPng = folder / "not_a_png.png";
    std::ofstream(notPng) << "hello";
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(ReadPng(notPng.string(), w, h, rgba, &error));
    EXPECT_NE(error.find(notPng.string()), std::string::npos) << error;
}

TEST(Png, AFailedWriteLeavesWhatWasAtThePath) {
    const std::vector<std::uint8_t> rgba = Pattern(64, 64);
    struct Case {
        const char* what;
        // Puts something at the path.
        void (*place)(const fs::path& path);
        // Whether the write runs under a small limit on file size, which stands in for a full
        // disk.
        bool diskFull;
    };
    const Case cases[] = {
        {"a link to a device that is always full",
         [](const fs::path& path) { fs::create_symlink("/dev/full", path); }, false},
        {"a folder with a file in it",
         [](const fs::path& path) {
             // With a file inside, the folder cannot be replaced by a rename or taken away by a
             // plain remove.
             fs::create_directory(path);
             std::ofstream(path / "kept.txt") << "kept";
         },
         false},
        {"an older picture, on a disk that fills up during the write",
         [](const fs::path& path) { std::ofstream(path) << "an older picture"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder folder("png");
        const fs::path path = folder / "shot.png";
        c.place(path);
        const std::vector<std::string> before = NamesIn(folder.path);
        // Looks at the path itself, not at what a link leads to. Only a regular file is read back,
        // because reading /dev/full yields zero bytes without end.
        const bool wasFile = fs::is_regular_file(fs::symlink_status(path));
        const std::string old = wasFile ? Contents(path) : std::string();
        std::string error;
        {
            // Held for this block alone, so it covers the write and not the checks after it. 100
            // bytes are far too few for 64x64 pixels, which are 16384 bytes before packing.
            const FileSizeLimit limit(c.diskFull ? 100 : RLIM_INFINITY);
            EXPECT_FALSE(WritePng(path.string(), 64, 64, rgba, &error));
        }
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_EQ(NamesIn(folder.path), before) << "nothing removed, no temporary file left";
        if (wasFile) {
            EXPECT_EQ(Contents(path), old);
        } else if (fs::is_symlink(path)) {
            // The link must still be a link to the same place, not replaced by a picture.
            EXPECT_EQ(fs::read_symlink(path), "/dev/full");
        } else {
            ASSERT_TRUE(fs::is_directory(path));
            EXPECT_EQ(Contents(path / "kept.txt"), "kept");
        }
    }
    // The device behind the link must outlast a failed write too, not only the link.
    EXPECT_TRUE(fs::exists("/dev/full"));
}

} // namespace
} // namespace bopple::test
