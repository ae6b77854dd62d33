// The backdrop picture kept between runs: it is given back only for the
// key, size and signature it was kept for, whole; a damaged file gives
// nothing; a file that cannot be written costs one warning.
#include "platform/render/KeptBackdrop.h"
#include "platform/log/Log.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace bopple::test {
namespace {

// Objects made by Kept share one file inside the test's own temporary folder, so a picture saved
// through one can be asked for through another that has a different key.
struct KeptBackdropTest : ::testing::Test {
    KeptBackdrop Kept(const std::string& key = "driver\nbuild 1") {
        return KeptBackdrop((folder / "data" / "backdrop.bin").string(), key, world.services.log);
    }
    // Four bytes a pixel, stepping by 7 and wrapping at 256. As 7 is odd, values repeat only after
    // 256 bytes, so the 96 bytes of a 6 by 4 picture all differ and a shifted or swapped byte
    // would show.
    static std::vector<unsigned char> Pixels(int width, int height, unsigned char seed) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned char>(seed + i * 7);
        return pixels;
    }
    // Counts the log lines that mention the word anywhere, a path included.
    std::size_t Warnings() const {
        const auto& lines = world.services.log.Recent();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [](const auto& l) { return l.find("backdrop") != std::string::npos; }));
    }

    TempFolder folder{"backdrop"};
    TestWorld world;
    const std::vector<float> signature{1.0f, -2.5f, 0.25f};
};

TEST_F(KeptBackdropTest, GivesBackOnlyThePictureKeptForTheSameKeySizeAndSignature) {
    const KeptBackdrop kept = Kept();
    const auto pixels = Pixels(6, 4, 3);
    // Starts with bytes in it, so the check for empty below proves that a failed Load clears the
    // vector.
    std::vector<unsigned char> read{1, 2, 3};
    EXPECT_FALSE(kept.Load(6, 4, signature, read)) << "nothing kept yet";
    EXPECT_TRUE(read.empty());
    kept.Save(6, 4, signature, pixels);
    ASSERT_TRUE(kept.Load(6, 4, signature, read));
    EXPECT_EQ(read, pixels);

    struct Other {
        const char* name;
        std::string key;
        int width, height;
        std::vector<float> signature;
    };
    // Each entry differs from the kept picture in one respect. The 4 by 6 one has the same 96
    // bytes, so a byte count can't tell it apart, and the longer signature begins with the three
    // kept values, so its length has to count too.
    const Other others[] = {
        {"another build", "driver\nbuild 2", 6, 4, signature},
        {"another size", "driver\nbuild 1", 4, 6, signature},
        {"the camera moved", "driver\nbuild 1", 6, 4, {1.0f, -2.5f, 0.5f}},
        {"more backdrops", "driver\nbuild 1", 6, 4, {1.0f, -2.5f, 0.25f, 1.0f}},
    };
    for (const Other& other : others) {
        SCOPED_TRACE(other.name);
        EXPECT_FALSE(Kept(other.key).Load(other.width, other.height, other.signature, read));
        EXPECT_TRUE(read.empty());
    }
    // Under any key, the same size and signature still: the key it was kept
    // under comes back with it.
    std::string key;
    ASSERT_TRUE(Kept("another GL").LoadUnderAnyKey(6, 4, signature, read, key));
    EXPECT_EQ(read, pixels);
    EXPECT_EQ(key, "driver\nbuild 1");
    for (const Other& other : others) {
        SCOPED_TRACE(other.name);
        // True for the first entry alone, which differs just in its key.
        const bool sameSizeAndSignature =
            other.width == 6 && other.height == 4 && other.signature == signature;
        EXPECT_EQ(kept.LoadUnderAnyKey(other.width, other.height, other.signature, read, key),
                  sameSizeAndSignature);
    }

    // A later picture takes the old one's place.
    const auto later = Pixels(6, 4, 100);
    kept.Save(6, 4, signature, later);
    ASSERT_TRUE(kept.Load(6, 4, signature, read));
    EXPECT_EQ(read, later);
    // Asking for a picture that doesn't match is an ordinary miss and must not warn.
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(KeptBackdropTest, ADamagedFileGivesNothing) {
    const std::string path = (folder / "data" / "backdrop.bin").string();
    struct Damage {
        const char* name;
        void (*apply)(const std::string& path);
    };
    const Damage damages[] = {
        {"cut short",
         [](const std::string& p) {
             std::filesystem::resize_file(p, std::filesystem::file_size(p) - 1);
         }},
        {"cut in its header",
         [](const std::string& p) {
             // The first line takes 18 bytes, so this cut leaves two of the four bytes that the
             // key length case below overwrites.
             std::filesystem::resize_file(p, 20);
         }},
        {"empty",
         [](const std::string& p) {
             std::ofstream(p, std::ios::trunc);
         }},
        {"a byte too many",
         [](const std::string& p) {
             std::ofstream(p, std::ios::app | std::ios::binary) << 'x';
         }},
        {"a key longer than any",
         [](const std::string& p) {
             // Opened for reading as well as writing, because writing alone would empty the file;
             // only the four bytes after the first line change.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(std::string("BOPPLE-BACKDROP 1\n").size()));
             f.write("\xff\xff\xff\x7f", 4);
         }},
        {"another file's bytes",
         [](const std::string& p) {
             const auto size = std::filesystem::file_size(p);
             // Keeps the length the same, so the contents alone must give it away. The size has to
             // be read before the stream truncates the file.
             std::ofstream(p, std::ios::trunc) << std::string(size, 'x');
         }},
        // Not files at all: none may hold up the start or feed it without end.
        {"a pipe in its place",
         [](const std::string& p) {
             std::filesystem::remove(p);
             // Opening a pipe for reading normally waits for a writer, and none comes here, so a
             // plain open would hang the test. A failed ASSERT leaves just this lambda, not the
             // test.
             ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
         }},
        {"a device in its place",
         [](const std::string& p) {
             std::filesystem::remove(p);
             // The link leads to a device that yields zeros without end, so reading until the end
             // of the file would never finish.
             std::filesystem::create_symlink("/dev/zero", p);
         }},
        {"a folder in its place",
         [](const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::error_code ec;
        // Takes away what the case before left, be it a pipe, a link or an empty folder, so that
        // Save starts afresh. A link is removed without touching its target.
        std::filesystem::remove(path, ec);
        const KeptBackdrop kept = Kept();
        kept.Save(5, 3, signature, Pixels(5, 3, 9));
        damage.apply(path);
        std::vector<unsigned char> read;
        EXPECT_FALSE(kept.Load(5, 3, signature, read));
        EXPECT_TRUE(read.empty());
        std::string key;
        // Accepting any key must not relax the checks for damage.
        EXPECT_FALSE(kept.LoadUnderAnyKey(5, 3, signature, read, key));
        EXPECT_TRUE(read.empty());
    }
}

TEST_F(KeptBackdropTest, AFileThatCannotBeWrittenCostsOneWarning) {
    // The folder would be made under a plain file.
    std::ofstream(folder / "plain") << "not a folder";
    const KeptBackdrop kept((folder / "plain" / "backdrop.bin").string(), "driver\nbuild 1",
                            world.services.log);
    kept.Save(2, 2, signature, Pixels(2, 2, 0));
    // The second failure has to stay silent, as does the Load after it: one object warns once,
    // however often it is asked to save.
    kept.Save(2, 2, signature, Pixels(2, 2, 0));
    std::vector<unsigned char> read;
    EXPECT_FALSE(kept.Load(2, 2, signature, read));
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_FALSE(KeptBackdrop().Keeps());
    EXPECT_FALSE(KeptBackdrop("", "key", world.services.log).Keeps());
    EXPECT_FALSE(KeptBackdrop("file", "", world.services.log).Keeps());
}

} // namespace
} // namespace bopple::test
