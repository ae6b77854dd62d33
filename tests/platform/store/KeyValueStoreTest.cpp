#include "platform/store/KeyValueStore.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "support/FilePermissions.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bopple {
namespace {

namespace fs = std::filesystem;
using test::NamesIn;

// Recent() is called once for the begin and once for the end, so it has to return a reference to
// one container and not a new copy each time.
std::size_t LinesWith(const Log& log, const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(log.Recent().begin(), log.Recent().end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
}

struct StoreTest : ::testing::Test {
    // Must stay above folder, which is initialised from its path; members are set up in the order
    // they are declared.
    test::TempFolder temp{"store"};
    fs::path folder = temp.path;
    fs::path file() const { return folder / KeyValueStore::kFileName; }
    // Returns the whole file as text; one that is missing or cannot be opened reads as an empty
    // string.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(StoreTest, ValuesSurviveANewRun) {
    {
        // This run ends with its scope, before the next one opens the folder, so the 9 found later
        // can only have come from the file.
        Services services;
        services.store.Open(folder.string());
        EXPECT_EQ(services.store.GetInt("CLASS", 0), 0);
        EXPECT_FALSE(services.store.HasKey("CLASS"));
        EXPECT_TRUE(services.store.SetInt("CLASS", 7));
        EXPECT_TRUE(services.store.SetInt("CLASS", 9));
    }
    Services next;
    next.store.Open(folder.string());
    EXPECT_TRUE(next.store.HasKey("CLASS"));
    EXPECT_EQ(next.store.GetInt("CLASS", 0), 9);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"store.txt"}) << "no temporary file left";
}

TEST_F(StoreTest, HandEditedFilesWithCrlfLineEndsOrAByteOrderMarkAreRead) {
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // after it: the b of "bopple" would become part of \xBF. The last text has no line end after
    // its value.
    const char* texts[] = {"bopple-store 1\r\nCLASS=7\r\n",
                           "\xEF\xBB\xBF"
                           "bopple-store 1\nCLASS=7\n",
                           "\xEF\xBB\xBF"
                           "bopple-store 1\r\nCLASS=7\r\n\r\n",
                           "bopple-store 1\nCLASS=7"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Binary mode keeps the line ends exactly as spelled. The unnamed stream closes at the end
        // of the statement, so the text is on disk before the store opens.
        std::ofstream(file(), std::ios::binary) << text;
        Services services;
        services.store.Open(folder.string());
        EXPECT_EQ(services.store.GetInt("CLASS", -1), 7);
        EXPECT_TRUE(services.log.Recent().empty());
    }
}

TEST_F(StoreTest, AnInterruptedWriteLeavesTheOldValueReadable) {
    {
        Services services;
        services.store.Open(folder.string());
        services.store.SetInt("CLASS", 5);
    }
    // A run that died while writing leaves a half-written temporary file.
    std::ofstream(folder / "store.txt.tmp") << "bopple-store 1\nCLA";
    Services next;
    next.store.Open(folder.string());
    EXPECT_EQ(next.store.GetInt("CLASS", 0), 5);
}

TEST_F(StoreTest, TemporaryFilesOfGamesThatWereKilledAreCleanedUp) {
    // Carries the number of this very process, which is alive, so the clean-up has to take the
    // file for one still being written.
    const std::string ours = "store.txt." + std::to_string(::getpid()) + ".77.tmp";
    const char* dead = "store.txt.2147483646.3.tmp"; // no process has that number
    for (const std::string& name : {ours, std::string(dead), std::string("store.txt.tmp"),
                                    std::string("notes.2147483646.1.tmp")})
        std::ofstream(folder / name) << "bopple-store 1\nCLA";
    Services services;
    services.store.Open(folder.string());
    // Of the three that stay, the notes file is not the store's, ours belongs to a live process
    // and store.txt.tmp names no process at all.
    EXPECT_EQ(NamesIn(folder),
              (std::vector<std::string>{"notes.2147483646.1.tmp", ours, "store.txt.tmp"}))
        << "only the dead game's temporary store is gone";
}

TEST_F(StoreTest, AFailedWriteKeepsTheOldFileAndSaysSoOnce) {
    Services services;
    services.store.Open(folder.string());
    services.store.SetInt("CLASS", 3);
    const std::string before = Read(file());
    {
        // A full disk: every write of this run fails, as in a folder that
        // cannot be written.
        const test::FileSizeLimit full(8);
        // Thirteen values, 4 to 16, each a failed write on the same store, which the check on the
        // log below relies on.
        for (int rank = 4; rank <= 16; ++rank)
            EXPECT_FALSE(services.store.SetInt("CLASS", rank));
    }
    EXPECT_EQ(services.store.GetInt("CLASS", 0), 16) << "kept for this run";
    EXPECT_EQ(Read(file()), before);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"store.txt"}) << "no temporary file left";
    EXPECT_EQ(LinesWith(services.log, "cannot write the store"), 1u) << "said once, not 13 times";
    // Once the disk has room again the value is written.
    EXPECT_TRUE(services.store.SetInt("CLASS", 16));
    // The value was already 16 in memory when it was set again, so the store had to write although
    // nothing had changed there. A new run shows that it did.
    Services next;
    next.store.Open(folder.string());
    EXPECT_EQ(next.store.GetInt("CLASS", 0), 16);
}

TEST_F(StoreTest, AnUnreadableFileIsMovedAsideWithAWarning) {
    const std::string damaged[] = {"garbage\n", "bopple-store 1\nCLASS=seven\n",
                                   "bopple-store 1\nCLASS\n"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 40));
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(file()) << text;
        Services services;
        services.store.Open(folder.string());
        EXPECT_EQ(services.store.GetInt("CLASS", -1), -1);
        EXPECT_TRUE(fs::exists(folder / "store.txt.unreadable"));
        EXPECT_EQ(Read(folder / "store.txt.unreadable"), text);
        ASSERT_FALSE(services.log.Recent().empty());
        EXPECT_NE(services.log.Recent().back().find("moved it to"), std::string::npos);
        // A new value starts a fresh file beside the one moved aside.
        EXPECT_TRUE(services.store.SetInt("CLASS", 1));
        EXPECT_TRUE(fs::exists(file()));
    }
}

// A store that cannot be read now but is not shown to be damaged may hold
// the player's rank: it is neither moved aside nor replaced. The run plays
// from nothing in memory, saves nothing, and says so once.
TEST_F(StoreTest, AStoreThatCannotBeReadNowIsKeptAsItIs) {
    const std::string store = "bopple-store 1\nCLASS=12\n";
    const struct {
        const char* name;
        std::string text;
        fs::perms mode;
        const char* why;
    } cases[] = {
        {"not ours to open", store, fs::perms::none, "Permission denied"},
        {"larger than any store",
         "bopple-store 1\n" + std::string(KeyValueStore::kMaxFileBytes, '\n') + "CLASS=16\n",
         fs::perms::owner_read | fs::perms::owner_write, "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(file()) << c.text;
        fs::permissions(file(), c.mode);
        {
            const test::FilePermissionsHold permissions;
            Services services;
            services.store.Open(folder.string());
            EXPECT_EQ(services.store.GetInt("CLASS", -1), -1);
            for (int rank = 1; rank <= 5; ++rank)
                EXPECT_FALSE(services.store.RaiseInt("CLASS", rank));
            EXPECT_EQ(services.store.GetInt("CLASS", 0), 5) << "kept for this run";
            EXPECT_EQ(LinesWith(services.log, "kept as it is"), 1u);
            EXPECT_EQ(LinesWith(services.log, c.why), 1u);
            EXPECT_EQ(services.log.Recent().size(), 1u);
        }
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"store.txt"}) << "nothing moved";
        fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Read(file()), c.text);
    }
    // One grown by an editor far past what the game writes, but not past
    // that, is still a store, and its rank is read.
    {
        std::ofstream(file()) << "bopple-store 1\n" << std::string(70000, '\n') << "CLASS=12\n";
        Services services;
        services.store.Open(folder.string());
        EXPECT_EQ(services.store.GetInt("CLASS", 0), 12);
        EXPECT_TRUE(services.log.Recent().empty());
    }
    // Once it can be opened again, its rank is there and kept higher.
    std::ofstream(file()) << store;
    fs::permissions(file(), fs::perms::none);
    const test::FilePermissionsHold permissions;
    Services services;
    services.store.Open(folder.string());
    EXPECT_FALSE(services.store.RaiseInt("CLASS", 3));
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(services.store.RaiseInt("CLASS", 4));
    EXPECT_EQ(services.store.GetInt("CLASS", 0), 12);
}

// A damaged store in a folder that cannot be written is left where it is,
// never overwritten, and said once however often the rank is raised.
TEST_F(StoreTest, ADamagedStoreThatCannotBeMovedAsideIsSaidOnce) {
    std::ofstream(file()) << "garbage\n";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    {
        const test::FilePermissionsHold permissions;
        Services services;
        services.store.Open(folder.string());
        for (int rank = 1; rank <= 16; ++rank)
            EXPECT_FALSE(services.store.RaiseInt("CLASS", rank));
        EXPECT_EQ(services.store.GetInt("CLASS", 0), 16);
        EXPECT_EQ(LinesWith(services.log, "nor moved aside"), 1u);
        EXPECT_EQ(services.log.Recent().size(), 1u);
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Read(file()), "garbage\n");
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"store.txt"});
}

// A folder that may be written but not listed (mode 0333): games on it still
// take turns at the store, through a lock file beside it, and the run says
// once what it cannot do there.
TEST_F(StoreTest, GamesOnAFolderThatCannotBeListedStillTakeTurns) {
    std::ofstream(file()) << "bopple-store 1\nCLASS=15\n";
    fs::permissions(folder, fs::perms::owner_write | fs::perms::owner_exec |
                                fs::perms::group_write | fs::perms::group_exec |
                                fs::perms::others_write | fs::perms::others_exec);
    const test::FilePermissionsHold permissions;
    Services services;
    services.store.Open(folder.string());
    EXPECT_EQ(services.store.GetInt("CLASS", 0), 15);
    EXPECT_EQ(LinesWith(services.log, "cannot be listed"), 1u);

    // Another game holds the store: this one's write waits for it.
    const std::string lockFile = (folder / KeyValueStore::kLockFileName).string();
    const int other = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    auto write = std::async(std::launch::async, [&] {
        const test::FilePermissionsHold alsoHere;
        return services.store.RaiseInt("CLASS", 16);
    });
    EXPECT_EQ(write.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "wrote while another game held the store";
    // The other game writes a higher rank meanwhile; it is kept.
    std::ofstream(file()) << "bopple-store 1\nCLASS=15\nsound=0\n";
    ::close(other);
    EXPECT_TRUE(write.get());
    EXPECT_EQ(Read(file()), "bopple-store 1\nCLASS=16\nsound=0\n");
    EXPECT_EQ(LinesWith(services.log, "cannot be listed"), 1u) << "said once";
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(StoreTest, APipeInTheFilesPlaceDoesNotHoldUpTheStart) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    Services services;
    // Opening a pipe for reading normally blocks until someone opens it for writing, so the store
    // is opened on another thread and this one can give up after ten seconds.
    auto opened = std::async(std::launch::async, [&] { services.store.Open(folder.string()); });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the blocked read go, so that the test can end.
        const int writer = ::open(file().c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        // The future from std::async waits for its thread when it is destroyed, so leaving the
        // test with the reader still blocked would hang here as well.
        opened.wait();
        FAIL() << "opening the store waited for a writer to the pipe";
    }
    EXPECT_TRUE(fs::exists(folder / "store.txt.unreadable")) << "moved aside";
    EXPECT_NE(LinesWith(services.log, "not a regular file"), 0u);
    EXPECT_TRUE(services.store.SetInt("CLASS", 2));
    EXPECT_TRUE(fs::is_regular_file(file()));
}

TEST_F(StoreTest, ARaisedValueKeepsTheHigherOfThisRunAndAnother) {
    // Both stores open before either writes, so the second has not seen the 9 or the "sound" key
    // when it raises its own value.
    Services first, second;
    first.store.Open(folder.string());
    second.store.Open(folder.string());
    EXPECT_TRUE(first.store.RaiseInt("CLASS", 9));
    EXPECT_TRUE(first.store.SetInt("sound", 1));
    // The second game started before the first climbed; its lower rank does
    // not undo the first one's, and the first one's other key stays.
    EXPECT_TRUE(second.store.RaiseInt("CLASS", 4));
    // Raising to 4 returned true yet the value is 9: the second run took over the higher number
    // that the first had put in the file.
    EXPECT_EQ(second.store.GetInt("CLASS", 0), 9);
    EXPECT_TRUE(second.store.RaiseInt("CLASS", 3));
    EXPECT_EQ(second.store.GetInt("CLASS", 0), 9);
    Services next;
    next.store.Open(folder.string());
    EXPECT_EQ(next.store.GetInt("CLASS", 0), 9);
    EXPECT_EQ(next.store.GetInt("sound", 0), 1);
}

// Several games on one data folder at once, each a process of its own: some
// climb and write their own keys, one keeps starting up and reading. No
// reader ever finds a damaged or empty store, nothing is moved aside, no
// write fails, and at the end every game's last values are there, with the
// highest rank any of them reached.
TEST_F(StoreTest, GamesRunningAtOnceOnOneFolderNeverLoseOrHalfReadTheStore) {
    constexpr int kWriters = 3, kWrites = 150, kReads = 400;
    // Runs in a child process and returns its exit code: 0 for success, 1 for a reader that met a
    // warning or a falling rank, 2 for a failed write, 3 for a writer whose log is not empty.
    auto child = [&](int which) -> int {
        Services services;
        if (which == kWriters) {
            int seen = 0;
            for (int i = 0; i < kReads; ++i) {
                // The same store is opened again each time, so every pass reads the file as the
                // writers have left it at that moment.
                services.store.Open(folder.string());
                const int rank = services.store.GetInt("CLASS", 0);
                // Writers only ever raise the rank, so a lower one than before means an older,
                // empty or partly read store. Zero is fine until the first write lands.
                if (!services.log.Recent().empty() || rank < seen)
                    return 1;
                seen = rank;
            }
            return 0;
        }
        services.store.Open(folder.string());
        for (int i = 1; i <= kWrites; ++i) {
            // Each writer climbs in steps of its own: 150 writes take them to 150, 300 and 450.
            // Its "game" key is written by no other process, so a wrong last value there means an
            // update was lost.
            if (!services.store.RaiseInt("CLASS", i * (which + 1)) ||
                !services.store.SetInt("game" + std::to_string(which), i))
                return 2;
        }
        return services.log.Recent().empty() ? 0 : 3;
    };
    std::vector<pid_t> children;
    for (int which = 0; which <= kWriters; ++which) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // _exit ends the child at once, so it does not go on into the parent's loop or run the
        // destructors of the fixture it was copied with.
        if (pid == 0)
            ::_exit(child(which));
        children.push_back(pid);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        // Each child is waited for by number, which pairs its exit code with its part: index 3 is
        // the reader, the lower ones are writers.
        ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << (i == kWriters ? "the reader" : "writer " + std::to_string(i)) << " exit "
            << WEXITSTATUS(status);
    }
    Services after;
    after.store.Open(folder.string());
    // The fastest writer's last value, 150 * 3 = 450, whichever process wrote last.
    EXPECT_EQ(after.store.GetInt("CLASS", 0), kWrites * kWriters);
    for (int which = 0; which < kWriters; ++which)
        EXPECT_EQ(after.store.GetInt("game" + std::to_string(which), 0), kWrites) << which;
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"store.txt"});
}

// The same on a folder that cannot be listed: the lock file makes the games
// take turns, and the highest rank any of them wrote is the one kept.
TEST_F(StoreTest, GamesAtOnceOnAFolderThatCannotBeListedLoseNoRank) {
    constexpr int kWriters = 3, kWrites = 100;
    fs::permissions(folder, fs::perms::owner_write | fs::perms::owner_exec);
    std::vector<pid_t> children;
    for (int which = 0; which < kWriters; ++which) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const test::FilePermissionsHold permissions;
            Services services;
            services.store.Open(folder.string());
            for (int i = 1; i <= kWrites; ++i)
                if (!services.store.RaiseInt("CLASS", i * (which + 1)) ||
                    !services.store.SetInt("game" + std::to_string(which), i))
                    ::_exit(2);
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    fs::permissions(folder, fs::perms::owner_all);
    Services after;
    after.store.Open(folder.string());
    EXPECT_EQ(after.store.GetInt("CLASS", 0), kWrites * kWriters);
    for (int which = 0; which < kWriters; ++which)
        EXPECT_EQ(after.store.GetInt("game" + std::to_string(which), 0), kWrites) << which;
}

TEST_F(StoreTest, WritesAreTraced) {
    Services services;
    test::TraceRecorder recorder(services.trace);
    const std::vector<std::string>& lines = recorder.lines;
    // The store has not been opened on a folder here; the change is traced all the same.
    services.store.SetInt("CLASS", 16);
    // Stops the test if nothing was recorded, since the next check reads the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"step":0,"t":0,"event":"store","key":"CLASS","value":16})");
}

} // namespace
} // namespace bopple
