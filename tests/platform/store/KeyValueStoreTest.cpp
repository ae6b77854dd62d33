#include "platform/services/Services.h"
#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bopple {
namespace {

namespace fs = std::filesystem;

struct StoreTest : ::testing::Test {
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("store-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path file() const { return folder / KeyValueStore::kFileName; }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path folder;
};

TEST_F(StoreTest, ValuesSurviveANewRun) {
    {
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
    EXPECT_FALSE(fs::exists(folder / "store.txt.tmp"));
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

TEST_F(StoreTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
    Services services;
    services.store.Open(folder.string());
    services.store.SetInt("CLASS", 3);
    const std::string before = Read(file());
    // The temporary file's place is taken by a folder: the write cannot start.
    fs::create_directories(folder / "store.txt.tmp");
    EXPECT_FALSE(services.store.SetInt("CLASS", 4));
    EXPECT_EQ(services.store.GetInt("CLASS", 0), 4) << "kept for this run";
    EXPECT_EQ(Read(file()), before);
    ASSERT_FALSE(services.log.Recent().empty());
    EXPECT_NE(services.log.Recent().back().find("cannot write the store"), std::string::npos);
}

TEST_F(StoreTest, AnUnreadableFileIsMovedAsideWithAWarning) {
    const char* damaged[] = {"garbage\n", "bopple-store 1\nCLASS=seven\n",
                             "bopple-store 1\nCLASS\n"};
    for (const char* text : damaged) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(file()) << text;
        Services services;
        services.store.Open(folder.string());
        EXPECT_EQ(services.store.GetInt("CLASS", -1), -1) << text;
        EXPECT_TRUE(fs::exists(folder / "store.txt.unreadable")) << text;
        EXPECT_EQ(Read(folder / "store.txt.unreadable"), text);
        ASSERT_FALSE(services.log.Recent().empty());
        EXPECT_NE(services.log.Recent().back().find("moved it to"), std::string::npos);
        // A new value starts a fresh file beside the one moved aside.
        EXPECT_TRUE(services.store.SetInt("CLASS", 1));
        EXPECT_TRUE(fs::exists(file()));
    }
}

TEST_F(StoreTest, WritesAreTraced) {
    Services services;
    test::TraceRecorder recorder(services.trace);
    const std::vector<std::string>& lines = recorder.lines;
    services.store.SetInt("CLASS", 16);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"step":0,"t":0,"event":"store","key":"CLASS","value":16})");
}

} // namespace
} // namespace bopple
