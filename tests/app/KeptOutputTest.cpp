// The program's own outputs never land on the stored rank: the run is
// refused before anything is written, and the rank is as it was.
#include "app/Game.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bopple {
namespace {

TEST(KeptOutput, AnOutputOnTheStoredRankIsRefusedBeforeAnythingIsWritten) {
    const test::TempFolder folder("kept-output");
    const std::string data = (folder / "data").string();
    const std::string store = data + "/store.txt";
    const std::string rank = "bopple-store 1\nCLASS=9\n";
    const std::vector<std::string> asks[] = {
        {"--headless", "--trace", store},
        {"--headless", "--trace", data + "/./store.txt"},
        {"--screenshot", "10:" + store},
        {"--screenshot", "10:" + (folder / "fine.png").string(), "--screenshot", "20:" + store},
    };
    for (const auto& ask : asks) {
        SCOPED_TRACE(ask.back());
        std::filesystem::create_directories(data);
        std::ofstream(store) << rank;
        std::vector<std::string> args = {"--steps", "30", "--data-dir", data};
        args.insert(args.end(), ask.begin(), ask.end());
        EXPECT_EQ(RunGame(args), 2);
        std::ifstream in(store);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), rank);
        EXPECT_EQ(test::NamesIn(data), std::vector<std::string>{"store.txt"});
        EXPECT_FALSE(std::filesystem::exists(folder / "fine.png"));
    }
}

} // namespace
} // namespace bopple
