// Matches played, written down as replay codes, and played again from them,
// as the command line does it.
#include "app/Game.h"
#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"
#include "social/ReplayCode.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace bopple {
namespace {

namespace fs = std::filesystem;

// The exit status of one run of the game and its trace, one JSON event a line, in the order
// written. The status stays -1 until the run returns one.
struct GameRun {
    int status = -1;
    std::vector<std::string> lines;

    // Looks for the text inside single lines, so two fields can be checked together only if the
    // text spells out everything between them.
    bool Has(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // Takes the code from each "recorded" line, in trace order. Callers lean on that order: the
    // code at index n is paired with the match that Match finds for the same n.
    std::vector<std::string> Codes() const {
        std::vector<std::string> out;
        static const std::regex code("\"what\":\"recorded\".*\"code\":\"([A-Za-z0-9_-]+)\"");
        for (const std::string& line : lines)
            if (std::smatch m; std::regex_search(line, m, code))
                out.push_back(m[1]);
        return out;
    }
};

// Runs the game in this process with a trace added to its arguments, and reads the file once the
// run has returned. A trace that cannot be opened gives no lines, so checks for a text then fail.
GameRun RunBopple(std::vector<std::string> args, const fs::path& trace) {
    args.insert(args.end(), {"--trace", trace.string()});
    GameRun run;
    run.status = RunGame(args);
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        run.lines.push_back(line);
    return run;
}

// The 7 skips "step": with its quotes and colon, and stoi stops at the first character after the
// digits. The line has to contain a step.
int StepOf(const std::string& line) {
    return std::stoi(line.substr(line.find("\"step\":") + 7));
}

// The `n`th match of a run as its player saw and heard it: from its
// countdown to the line that decides it, each line with its step counted
// from the countdown and without its time; the lines of one step in order
// of their text (a push reported between steps and a sound started in the
// same frame may come either way round).
std::vector<std::string> Match(const GameRun& run, int n) {
    static const std::regex kinds(
        "\"event\":\"(push|cpu_push|sound|music|state|match|store|text)\"");
    static const std::regex time(",\"t\":[-0-9.e]+");
    std::vector<std::string> out;
    // Negative while the wanted countdown is still being looked for. Each PrePlay line lowers n,
    // so with n = 1 the first is passed over and the second sets the base. That line is then kept
    // too, as step 0.
    int base = -1;
    for (const std::string& line : run.lines) {
        if (base < 0) {
            if (line.find("\"state\":\"PrePlay\"") != std::string::npos && n-- == 0)
                base = StepOf(line);
            else
                continue;
        }
        if (!std::regex_search(line, kinds))
            continue;
        // Cuts all that stands before the time, the absolute step included, then the time itself.
        // With a base of 100, a line {"step":130,"t":2.1,"event":"push"... becomes
        // 30,"event":"push"..., which no longer depends on when the match began.
        const std::string rest = std::regex_replace(line.substr(line.find(",\"t\":")), time, "");
        out.push_back(std::to_string(StepOf(line) - base) + rest);
        // Checked after the line is stored, so the deciding line is part of the result and nothing
        // later is.
        if (line.find("\"event\":\"match\"") != std::string::npos)
            break;
    }
    // The step at the front is compared as a number, since as text "10" would sort before "9".
    // Within a step the whole text decides.
    std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        const int sa = std::stoi(a), sb = std::stoi(b);
        return sa != sb ? sa < sb : a < b;
    });
    return out;
}

TEST(Replay, AMatchReplaysToTheSameTraceFromItsCode) {
    const struct {
        std::vector<std::string> args; // how the match is played
        const char* what;
    } cases[] = {
        {{"--headless", "--seed", "3", "--autoplay", "versus", "--steps", "2400"}, "two players"},
        {{"--headless", "--seed", "4", "--autoplay", "solo", "--steps", "3600"}, "solo stages"},
        // Game time from the wall clock: frames fall as they will, the match
        // replays all the same.
        {{"--seed", "3", "--autoplay", "versus", "--steps", "900"}, "in the window"},
    };
    for (const auto& c : cases) {
        const test::TempFolder folder("replay-same");
        std::vector<std::string> args = c.args;
        // The played run and the watched ones have separate data folders, so nothing stored by one
        // can help or disturb another.
        args.insert(args.end(), {"--lang", "en", "--data-dir", (folder / "played").string()});
        const GameRun played = RunBopple(args, folder / "played.jsonl");
        ASSERT_EQ(played.status, 0) << c.what;
        const std::vector<std::string> codes = played.Codes();
        ASSERT_FALSE(codes.empty()) << c.what << ": no match was decided";
        // Replays at most two matches of a run: with five codes, those at 0 and 1.
        for (int n = 0; n < static_cast<int>(std::min<std::size_t>(codes.size(), 2)); ++n) {
            const std::string data = (folder / ("watched" + std::to_string(n))).string();
            // No seed, mode or step count is passed: the match has to come from the code alone,
            // and the run has to end by itself. It is headless even when the match was played in
            // the window.
            const GameRun watched =
                RunBopple({"--headless", "--replay", codes[static_cast<std::size_t>(n)], "--lang",
                           "en", "--data-dir", data},
                          folder / ("watched" + std::to_string(n) + ".jsonl"));
            EXPECT_EQ(watched.status, 0) << c.what << ", match " << n;
            // The watched run holds one match, so its first countdown is compared with the n-th of
            // the played run.
            EXPECT_EQ(Match(watched, 0), Match(played, n)) << c.what << ", match " << n;
            EXPECT_TRUE(watched.Has("\"what\":\"result\"")) << c.what << ", match " << n;
        }
    }
}

// A versus match's code from a fixed run, and the same match with one part changed.
struct Codes {
    // Empty if the run decided no match. The replay below is then left at its defaults, so test
    // this before using it.
    std::string good;
    Replay replay;
};

// The seed and the step count are fixed, so callers get the same match each time. The first code
// is also decoded, ready to be copied and altered.
Codes AVersusMatch(const test::TempFolder& folder) {
    const GameRun played = RunBopple({"--headless", "--seed", "3", "--autoplay", "versus",
                                      "--steps", "700", "--data-dir", (folder / "played").string()},
                                     folder / "played.jsonl");
    Codes codes;
    if (played.Codes().empty())
        return codes;
    codes.good = played.Codes().front();
    codes.replay = *DecodeReplay(codes.good).replay;
    return codes;
}

TEST(Replay, ACodeThatCannotBePlayedSaysSoInOneLineAndGoesToTheTitle) {
    const test::TempFolder folder("replay-refused");
    const Codes codes = AVersusMatch(folder);
    ASSERT_FALSE(codes.good.empty());
    // These two are changed after decoding and encoded again, so the codes are whole and pass as
    // undamaged. The difference shows only once the match has been played: one ends with another
    // check value, the other contains another push.
    Replay otherEnd = codes.replay;
    otherEnd.check.ballZTenthMm += 1;
    Replay otherPush = codes.replay;
    // The remainder keeps the button within 0 to 3, so 3 becomes 0, and the result always differs
    // from the recorded one.
    otherPush.events.front().button = (otherPush.events.front().button + 1) % 4;
    std::string changed = codes.good;
    // Picks y if the character is already x, so the code is sure to change.
    changed[20] = changed[20] == 'x' ? 'y' : 'x';
    std::string otherVersion = codes.good;
    // Altering this character must be told apart from damage: the expected answer is another
    // version, not a changed code.
    otherVersion[1] = 'g';
    const struct {
        std::string code;
        const char* what;
        const char* line;
    } cases[] = {
        {codes.good.substr(0, codes.good.size() / 2), "damaged", "cut short or changed"},
        {changed, "damaged", "cut short or changed"},
        {otherVersion, "other_version", "another version"},
        {EncodeReplay(otherEnd), "mismatch", "did not play as it was recorded"},
        {EncodeReplay(otherPush), "mismatch", "did not play as it was recorded"},
    };
    for (const auto& c : cases) {
        const GameRun watched =
            RunBopple({"--headless", "--replay", c.code, "--lang", "en", "--steps", "2000",
                       "--data-dir", (folder / "watched").string()},
                      folder / "watched.jsonl");
        // All five cases end with status 3, whether the code was refused at once or the match went
        // wrong on the way; the "what" field tells them apart.
        EXPECT_EQ(watched.status, 3) << c.what;
        EXPECT_TRUE(watched.Has("\"what\":\"" + std::string(c.what) + "\"")) << c.what;
        EXPECT_TRUE(watched.Has(c.line)) << c.what << ": the line is not shown";
        EXPECT_TRUE(watched.Has("\"state\":\"Title\"")) << c.what;
        EXPECT_FALSE(watched.Has("\"event\":\"store\"")) << c.what;
    }
}

TEST(Replay, ACodeCanComeInAFileOrInTheAddressItWasSharedWith) {
    const test::TempFolder folder("replay-file");
    const Codes codes = AVersusMatch(folder);
    ASSERT_FALSE(codes.good.empty());
    const fs::path file = folder / "match.txt";
    std::ofstream(file) << "https://example.com/bopple/#replay=" << codes.good << "\n";
    // The option takes a path or the shared address itself. In the file the code is followed by a
    // line break, which must not be read as part of it.
    for (const std::string& given : {file.string(), "https://example.com/#replay=" + codes.good}) {
        const GameRun watched = RunBopple(
            {"--headless", "--replay", given, "--data-dir", (folder / "watched").string()},
            folder / "watched.jsonl");
        EXPECT_EQ(watched.status, 0) << given;
        EXPECT_TRUE(watched.Has("\"what\":\"matched\"")) << given;
    }
}

TEST(Replay, WatchingSomeoneElsesSoloWinLeavesTheViewersRankAsItWas) {
    const test::TempFolder folder("replay-rank");
    const GameRun played = RunBopple({"--headless", "--seed", "4", "--autoplay", "solo", "--steps",
                                      "1400", "--data-dir", (folder / "played").string()},
                                     folder / "played.jsonl");
    ASSERT_FALSE(played.Codes().empty());
    const std::string code = played.Codes().front();
    // A lost match would give the watching run nothing to store, and the test would then pass
    // without showing anything.
    ASSERT_EQ(DecodeReplay(code).replay->check.winner, 1) << "the player won stage 1";
    ASSERT_TRUE(played.Has("\"event\":\"store\"")) << "the player's own win is stored";

    const fs::path viewer = folder / "viewer";
    fs::create_directories(viewer);
    {
        // The inner scope ends the store's life before the file is read and before the game opens
        // the same folder. Writing a rank first means there is a file whose contents can be
        // compared.
        Services services;
        services.store.Open(viewer.string());
        ASSERT_TRUE(services.store.SetInt("CLASS", 0));
    }
    auto read = [&] {
        std::ifstream in(viewer / KeyValueStore::kFileName);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string before = read();
    const GameRun watched = RunBopple(
        {"--headless", "--replay", code, "--data-dir", viewer.string()}, folder / "watched.jsonl");
    EXPECT_EQ(watched.status, 0);
    EXPECT_TRUE(watched.Has("\"what\":\"result\""));
    // Checked twice: the trace must report no store event, and the file's bytes must equal those
    // read before the run.
    EXPECT_FALSE(watched.Has("\"event\":\"store\""));
    EXPECT_EQ(read(), before);
}

} // namespace
} // namespace bopple
