// Whole runs of the game as the command line starts them, with the built-in players.
#include "app/Game.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace bopple {
namespace {

namespace fs = std::filesystem;

// Holds one finished run as its raw trace lines, in the order they were written. The tests read
// them by searching for text, not by parsing JSON, so they depend on the trace putting no space
// after a colon.
struct GameRun {
    std::vector<std::string> lines;
    int status = -1;

    // The closing quote is part of the search text, so asking for "state" does not also pick up an
    // event whose name merely begins with it.
    std::vector<std::string> Events(const std::string& event) const {
        std::vector<std::string> out;
        for (const std::string& line : lines)
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos)
                out.push_back(line);
        return out;
    }
    // The pattern takes letters only. A state name with a digit or underscore would be dropped
    // here but still counted by Events("state"), and the two lists would no longer line up by
    // index.
    std::vector<std::string> States() const {
        std::vector<std::string> out;
        static const std::regex state("\"state\":\"([A-Za-z]+)\"");
        for (const std::string& line : Events("state")) {
            std::smatch m;
            if (std::regex_search(line, m, state))
                out.push_back(m[1]);
        }
        return out;
    }
};

// The 7 is the length of the quoted key with its colon, and std::stoi stops at the first character
// after the digits. The line must contain a step field.
int StepOf(const std::string& line) {
    return std::stoi(line.substr(line.find("\"step\":") + 7));
}

// Takes the arguments by value so that it can append the trace option. The trace is read only
// after RunGame has returned, and a run that wrote none gives an empty list of lines.
GameRun RunBopple(std::vector<std::string> args, const fs::path& trace) {
    args.push_back("--trace");
    args.push_back(trace.string());
    GameRun run;
    run.status = RunGame(args);
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        run.lines.push_back(line);
    return run;
}

// No step limit is passed, so the run has to come to its own end after the last stage. The data
// folder outlives the first run because a second one starts from the same store.
TEST(LadderRun, TheBuiltInPlayerClimbsAllSixteenStagesAndTheRankIsKept) {
    for (const char* seed : {"1", "4"}) {
        const test::TempFolder folder("ladder-" + std::string(seed));
        const GameRun run = RunBopple({"--headless", "--seed", seed, "--autoplay", "solo",
                                       "--data-dir", (folder / "data").string(), "--ads", "fill"},
                                      folder / "trace.jsonl");
        ASSERT_EQ(run.status, 0);
        const std::vector<std::string> states = run.States();
        // Guards the fixed indices 0 and 2 below, and all[2] further down, since each entry here
        // comes from one state event.
        ASSERT_GE(states.size(), 3u);
        EXPECT_EQ(states[0], "Idle");
        EXPECT_EQ(states[2], "Title");
        EXPECT_EQ(states.back(), "Title") << "back to the title after the completion screen";
        EXPECT_EQ(std::count(states.begin(), states.end(), "GameComplete"), 1);
        int won = 0, lost = 0;
        // The conditional picks which counter to increment. A match line without winner 1 counts
        // as lost.
        for (const std::string& match : run.Events("match"))
            (match.find("\"winner\":1") != std::string::npos ? won : lost) += 1;
        EXPECT_EQ(won, 16) << "seed " << seed;
        // Each lost match must lead to exactly one wait for a restart, so the two counts agree
        // even when the number of losses differs between seeds.
        EXPECT_EQ(std::count(states.begin(), states.end(), "WaitNextStageStart"), lost)
            << "every loss was retried";

        // The phase timings, as the trace shows them.
        const auto all = run.Events("state");
        // The distance between two neighbouring state events is how long the earlier state lasted,
        // hence the start at 1. At 0.02 s a step, 220 steps are 4.4 s and 85 steps are 1.7 s.
        for (std::size_t i = 1; i < all.size(); ++i) {
            if (all[i].find("\"Play\"") != std::string::npos) {
                EXPECT_EQ(StepOf(all[i]) - StepOf(all[i - 1]), 220) << "PrePlay lasts 220 steps";
            }
            if (all[i].find("\"GameOver\"") != std::string::npos) {
                EXPECT_EQ(StepOf(all[i]) - StepOf(all[i - 1]), 85) << "LoseAnimation lasts 85";
            }
        }
        // Steps are numbered from zero in the trace, so the third step carries the number 2.
        EXPECT_EQ(StepOf(all[2]) + 1, 3) << "the title's first entry is the third step";

        std::ifstream store(folder / "data" / "store.txt");
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string text((std::istreambuf_iterator<char>(store)), {});
        EXPECT_NE(text.find("CLASS=16"), std::string::npos) << text;

        // A new run from that store shows the stored rank's title in the opponent popup.
        const GameRun next = RunBopple({"--headless", "--seed", seed, "--steps", "5", "--data-dir",
                                        (folder / "data").string()},
                                       folder / "next.jsonl");
        // Five steps are enough because the title is first entered on the third. The search text
        // starts in the middle of the object's path, so it matches wherever that object sits in
        // the tree.
        bool shown = false;
        for (const std::string& line : next.Events("text"))
            shown |=
                line.find("Text_player_class\",\"text\":\"BOPPLE MASTER\"") != std::string::npos;
        EXPECT_TRUE(shown);
    }
}

// Checks in whole runs the same rhythm that CpuOpponentTest.cpp measures on a lone pad, this time
// from step numbers in the trace and with the speed of the stage being played.
TEST(LadderRun, TheComputerPushesEveryOneOverSpeedPlusATenthOfASecond) {
    const test::TempFolder folder("ladder-rhythm");
    const GameRun run = RunBopple({"--headless", "--seed", "2", "--autoplay", "solo", "--data-dir",
                                   (folder / "data").string(), "--steps", "8000"},
                                  folder / "trace.jsonl");
    // Stage by stage: the computer's pushes within each Play state.
    const std::vector<int> speed = {1, 3, 1, 3, 3, 4, 3, 5, 4, 10, 5, 6, 7, 8, 9, 10};
    int stage = 0;
    int last = -1;
    int checked = 0;
    for (const std::string& line : run.lines) {
        // Forgetting the last push at a new stage keeps the pause between stages from being
        // measured as an interval. The stage number is one-based, so the table is read at stage -
        // 1.
        if (line.find("\"state\":\"NextStageStart\"") != std::string::npos) {
            ++stage;
            last = -1;
        }
        if (line.find("\"event\":\"cpu_push\"") == std::string::npos)
            continue;
        const int step = StepOf(line);
        // The first push of a stage has nothing to be compared with, and a push before any stage
        // start would index the table at -1.
        if (last >= 0 && stage >= 1) {
            const double wait =
                1.0f / static_cast<float>(speed[static_cast<std::size_t>(stage - 1)]) + 0.1f;
            // At speed 3 the wait is about 0.433 s and the upper limit about 0.470 s, so gaps of
            // 22 or 23 steps (0.44 s, 0.46 s) pass, while 21 or 24 fail.
            const double interval = (step - last) * 0.02;
            EXPECT_GE(interval + 1e-6, wait) << "stage " << stage;
            // The wait ends in a frame; the next push is the step after that frame.
            EXPECT_LE(interval, wait + 0.02 + 1.0 / 60 + 1e-6) << "stage " << stage;
            ++checked;
        }
        last = step;
    }
    // Without a minimum, a run in which the computer hardly pushed would pass with next to nothing
    // checked.
    EXPECT_GT(checked, 40);
}

// Wins are added up over the three seeds, so a single seed may go entirely to one side. Only a
// side that never wins in any of them fails the test.
TEST(LadderRun, TwoPlayerMatchesAreWonByBothSides) {
    int first = 0, second = 0;
    for (const char* seed : {"1", "2", "3"}) {
        const test::TempFolder folder(std::string("ladder-versus-") + seed);
        const GameRun run = RunBopple({"--headless", "--seed", seed, "--autoplay", "versus",
                                       "--data-dir", (folder / "data").string()},
                                      folder / "trace.jsonl");
        ASSERT_EQ(run.status, 0);
        for (const std::string& match : run.Events("match"))
            (match.find("\"winner\":1") != std::string::npos ? first : second) += 1;
        EXPECT_EQ(run.States().back(), "Title");
    }
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
}

// A press between the switch to Play and Play's first step would be cleared
// by that step, unseen: the built-in players wait for it.
TEST(LadderRun, TheBuiltInPlayersNeverPressBeforePlaysFirstStep) {
    for (const char* mode : {"versus", "solo"})
        for (const char* seed : {"1", "2", "6"}) {
            // Names the mode and seed in any failure inside the loop, which the bare step counts
            // would not show.
            SCOPED_TRACE(std::string(mode) + " seed " + seed);
            const test::TempFolder folder(std::string("ladder-first-push-") + seed);
            const GameRun run =
                RunBopple({"--headless", "--seed", seed, "--autoplay", mode, "--steps", "12000",
                           "--data-dir", (folder / "data").string()},
                          folder / "trace.jsonl");
            ASSERT_EQ(run.status, 0);
            // The steps at which a state event announces Play. A push with the same step number
            // happened in the step of the switch itself, before Play had run a step of its own.
            std::vector<int> playSwitches;
            for (const std::string& line : run.Events("state"))
                if (line.find("\"state\":\"Play\"") != std::string::npos)
                    playSwitches.push_back(StepOf(line));
            // With no switch to Play recorded, the check of the pushes would hold for any trace.
            ASSERT_FALSE(playSwitches.empty());
            for (const std::string& push : run.Events("push"))
                EXPECT_EQ(std::count(playSwitches.begin(), playSwitches.end(), StepOf(push)), 0)
                    << push;
        }
}

// Each run gets its own data folder, so the second cannot start from a rank the first one stored.
// Whole lines are compared, so anything in the trace that varies between runs, such as a path or
// the time of day, would break this.
TEST(LadderRun, TheSameSeedPlaysTheSameRun) {
    const test::TempFolder folder("ladder-same");
    const GameRun a = RunBopple({"--headless", "--seed", "9", "--autoplay", "versus", "--steps",
                                 "4000", "--data-dir", (folder / "a").string()},
                                folder / "a.jsonl");
    const GameRun b = RunBopple({"--headless", "--seed", "9", "--autoplay", "versus", "--steps",
                                 "4000", "--data-dir", (folder / "b").string()},
                                folder / "b.jsonl");
    EXPECT_EQ(a.lines, b.lines);
}

} // namespace
} // namespace bopple
