#pragma once
// The program's command line:
//   bopple [--headless] [--lang CODE] [--seed N] [--data-dir DIR]
//          [--script FILE] [--trace FILE|-] [--steps N] [--autoplay solo|versus]
//          [--screenshot STEP:FILE]... [--ads fill|fail|off] [--mute] [--realtime]
//          [--verbose] [--replay CODE|FILE]
//   bopple --help | --version
#include "platform/ads/AdsMode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bopple {

// A picture of the window to write after the frame that runs physics step `step`.
struct ScreenshotRequest {
    std::uint64_t step = 0;
    std::string path;
    bool operator==(const ScreenshotRequest&) const = default;
};

struct Options {
    bool headless = false;
    std::string language;    // empty: the system's
    std::uint64_t seed = 0;  // 0 to 4294967295
    bool seedGiven = false;  // without --seed the program draws a fresh seed
    std::string dataFolder;  // empty: the platform's
    std::string tracePath;   // empty: no trace; "-": standard output
    std::int64_t steps = -1; // -1: until quit
    bool verbose = false;
    AdsMode adsMode = AdsMode::Fill;
    std::string scriptPath;                     // empty: no script
    std::string autoplay;                       // empty, "solo" or "versus"
    std::vector<ScreenshotRequest> screenshots; // in the order given; windowed runs only
    bool mute = false;                          // start with the sound muted
    bool realtime = false;                      // headless frames paced to the wall clock
    std::string replay; // a shared match to play: its code, an address holding it, or a file
};

struct ParseResult {
    std::optional<Options> options; // empty on a bad argument
    std::string error;
    bool help = false;
    bool version = false;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

// The data folder the options give: --data-dir, else the platform's per-user
// folder (empty when there is none).
std::string DataFolderFor(const Options& options);
// Why an output the options ask for (the trace, a screenshot) would write
// over a file the game keeps in `dataFolder`, such as the stored rank; empty
// when none does. Checked before anything is written or read.
std::string RefusedOutput(const Options& options, const std::string& dataFolder);

} // namespace bopple
