// What every reader of the game's files meets: only a regular file of its
// size is read; anything else is said and given up at once.
#include "platform/files/RegularFile.h"
#include "support/FilePermissions.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace bopple {
namespace {

namespace fs = std::filesystem;

// Each row names an entry in a temporary folder and is put through ReadRegularFile on another
// thread, then through OpenRegularFile on this one, with the same 12-byte limit and the same
// expected result.
TEST(RegularFile, OnlyARegularFileOfItsSizeIsRead) {
    const test::TempFolder folder("files");
    // Exactly 12 bytes, so a file at the limit must still be read; "large" is one byte over.
    std::ofstream(folder / "plain") << "twelve bytes";
    std::ofstream(folder / "large") << std::string(13, 'x');
    std::ofstream(folder / "closed") << "twelve bytes";
    fs::permissions(folder / "closed", fs::perms::none);
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    fs::create_directory(folder / "folder");
    // /dev/zero never reaches an end, so a reader that went on until end of file would not return.
    fs::create_symlink("/dev/zero", folder / "device");
    fs::create_symlink(folder / "plain", folder / "link");
    // "plain/below" goes through a file as if it were a folder, and still counts as missing.
    const struct {
        const char* name;
        FileRead result;
        const char* why;
    } cases[] = {
        {"plain", FileRead::Read, ""},
        {"link", FileRead::Read, ""},
        {"absent", FileRead::Missing, ""},
        {"plain/below", FileRead::Missing, ""},
        {"large", FileRead::TooLarge, "larger than 12 bytes"},
        {"closed", FileRead::CannotOpen, "cannot be opened: Permission denied"},
        {"pipe", FileRead::NotRegular, "not a regular file"},
        {"device", FileRead::NotRegular, "not a regular file"},
        {"folder", FileRead::NotRegular, "a folder"},
    };
    const test::FilePermissionsHold permissions;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / c.name).string();
        // Run aside, so that a reader that waits on the pipe fails the test
        // instead of holding it up.
        auto read = std::async(std::launch::async, [&] {
            const test::FilePermissionsHold alsoHere;
            // Starts non-empty so that a failed read has to clear it to pass.
            std::string bytes = "old", why;
            const FileRead result = ReadRegularFile(path, 12, bytes, why);
            return std::make_tuple(result, bytes, why);
        });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Opening the write end releases a reader stuck on the pipe, and closing it gives that
            // reader end of file. Without this the future's destructor would wait for the task
            // forever. O_NONBLOCK makes the open fail instead of waiting when nobody is reading.
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            read.wait();
            FAIL() << "the read waited";
        }
        const auto [result, bytes, why] = read.get();
        EXPECT_EQ(result, c.result);
        // An empty expected text is found in any string, so those rows do not constrain the
        // reason.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(bytes, c.result == FileRead::Read ? "twelve bytes" : "");

        int fd = -1;
        std::string openWhy;
        EXPECT_EQ(OpenRegularFile(path, 12, fd, openWhy), c.result);
        EXPECT_EQ(fd >= 0, c.result == FileRead::Read);
        if (fd >= 0) {
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "reads block as usual";
            // Close-on-exec keeps the descriptor from passing to a program started later.
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
            ::close(fd);
        }
    }
}

} // namespace
} // namespace bopple
