/*
 * Reads the argument words into Options in one pass from left to right, then answers two questions
 * about them: which data folder they mean, and whether an output would land on a file kept there.
 * A parse ends in one of four ways: options, an error, the help flag or the version flag, and
 * options are filled in only for the first. RefusedOutput takes the folder as an argument, so it
 * has to be worked out beforehand, as DataFolderFor does.
 */
#include "platform/app/CommandLine.h"

#include "platform/app/ParseNumber.h"
#include "platform/files/DataFolderFiles.h"
#include "platform/random/Random.h"

#include <SDL.h>

namespace bopple {

// Adjacent literals join into one string, so each printed line needs its own \n; the `versus` line
// is split over two literals and has it only in the second. The option names and ranges here are
// plain text and must be kept in step with ParseCommandLine by hand.
std::string UsageText() {
    return "usage: bopple [--headless] [--lang CODE] [--seed N] [--data-dir DIR]\n"
           "              [--script FILE] [--trace FILE|-] [--steps N] [--autoplay solo|versus]\n"
           "              [--screenshot STEP:FILE]... [--ads fill|fail|off] [--mute] [--realtime]\n"
           "              [--verbose] [--replay CODE|FILE]\n"
           "       bopple --help | --version\n"
           "\n"
           "  --headless      no window, no GL, no audio device (unless ALSOFT_DRIVERS names\n"
           "                  one, to record the sound); simulated time\n"
           "  --lang CODE     language of the texts (\"ja\" is Japanese; else English)\n"
           "  --seed N        seed of the game's random draws, 0 to 4294967295 (without it,\n"
           "                  a fresh one each run, named in the trace and the verbose log)\n"
           "  --data-dir DIR  folder of the stored rank (store.txt) and of the kept shader\n"
           "                  binaries (programs/); by default the per-user data folder,\n"
           "                  $XDG_DATA_HOME/Bopple/Bopple (where XDG_DATA_HOME is unset:\n"
           "                  ~/.local/share/Bopple/Bopple)\n"
           "  --trace FILE    write the trace as JSON Lines (\"-\": standard output)\n"
           "  --steps N       stop after N physics steps\n"
           "  --script FILE   input at physics steps, one action a line:\n"
           "                  `120 click StartButton`, `400 pad 1 3` (player 1, button 3 of 1..4)\n"
           "  --autoplay MODE built-in players: `solo` climbs the ladder, `versus` plays "
           "two-player\n"
           "  --screenshot STEP:FILE  after the frame of that physics step, write the window's\n"
           "                  picture as PNG (repeatable; needs the window: without a\n"
           "                  display use SDL_VIDEODRIVER=offscreen)\n"
           "  --ads MODE      ad loads all fill (default), all fail (as offline), or ads are off\n"
           "  --mute          start with the sound muted\n"
           "  --realtime      headless frames at the pace of the wall clock (as when recording\n"
           "                  sound headless through ALSOFT_DRIVERS, which implies it)\n"
           "  --verbose       echo the debug log to standard error\n"
           "  --replay CODE|FILE  play a shared match (its code, the address it came in,\n"
           "                  or a file holding either); with --headless, check it: exit\n"
           "                  status 0 when it plays as recorded, 3 when it does not\n"
           "  --version       print the version and exit\n"
           "\n"
           "The sounds are read from the folder BOPPLE_ASSETS names, else from `assets`\n"
           "beside the program, else from share/bopple beside the program's bin folder\n"
           "(an installed game).\n";
}

// The first bad argument ends the parse, and words after it are not looked at. When an option is
// repeated the last value wins, except that each --screenshot adds a request.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    // Filled apart from the result and copied in only at the end, so a failed parse never hands
    // out half-read options.
    Options options;
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word and moves i past it, so the loop doesn't read it again as an option.
        // The word is taken whatever it looks like: `--trace --mute` names a trace file "--mute"
        // and mutes nothing. At the end of the list it returns false and leaves `out` alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--help" || arg == "-h") {
            // Returns at once, so `--help --bogus` shows the help while `--bogus --help` is an
            // error.
            result.help = true;
            return result;
        } else if (arg == "--version") {
            result.version = true;
            return result;
        } else if (arg == "--lang") {
            if (!value(v) || v.empty())
                return fail("--lang needs a language code");
            options.language = v;
        } else if (arg == "--seed") {
            // The field has 64 bits, so 4294967296 parses and is turned away only by the range
            // test. "-1" already fails in ParseNumber, as the type is unsigned.
            if (!value(v) || !ParseNumber(v, options.seed) || options.seed > Random::kMaxSeed)
                return fail("--seed needs a whole number from 0 to 4294967295");
            options.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty())
                return fail("--data-dir needs a folder");
            options.dataFolder = v;
        } else if (arg == "--trace") {
            if (!value(v) || v.empty())
                return fail("--trace needs a file or -");
            options.tracePath = v;
        } else if (arg == "--steps") {
            // Negative counts are refused because -1 in this field means running until quit.
            if (!value(v) || !ParseNumber(v, options.steps) || options.steps < 0)
                return fail("--steps needs a whole number 0 or more");
        } else if (arg == "--script") {
            if (!value(v) || v.empty())
                return fail("--script needs a file");
            options.scriptPath = v;
        } else if (arg == "--autoplay") {
            if (!value(v) || (v != "solo" && v != "versus"))
                return fail("--autoplay needs solo or versus");
            options.autoplay = v;
        } else if (arg == "--screenshot") {
            ScreenshotRequest shot;
            // Splits at the first colon, so `120:a:b.png` is step 120 and file `a:b.png`. A
            // missing value is treated like a missing colon, and that test comes first because the
            // others use the position. `120:` fails the last test, having nothing after the colon.
            const std::size_t colon = value(v) ? v.find(':') : std::string::npos;
            if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), shot.step) ||
                colon + 1 >= v.size())
                return fail("--screenshot needs STEP:FILE (a step number, a colon, a file)");
            shot.path = v.substr(colon + 1);
            options.screenshots.push_back(std::move(shot));
        } else if (arg == "--replay") {
            if (!value(v) || v.empty())
                return fail("--replay needs a replay code or a file");
            options.replay = v;
        } else if (arg == "--ads") {
            // A missing word and an unknown mode both become an empty optional, so one message
            // serves for both.
            const auto mode = value(v) ? ParseAdsMode(v) : std::nullopt;
            if (!mode)
                return fail("--ads needs fill, fail or off");
            options.adsMode = *mode;
        } else {
            return fail("unknown argument: " + arg);
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (options.headless && !options.screenshots.empty())
        return fail(
            "--screenshot needs the window; use SDL_VIDEODRIVER=offscreen without a display");
    result.options = options;
    return result;
}

std::string DataFolderFor(const Options& options) {
    if (!options.dataFolder.empty())
        return options.dataFolder;
    std::string folder;
    // SDL allocates the returned string, so it is copied before being released with SDL_free. When
    // SDL has no folder to give it returns null, and the result stays empty.
    if (char* pref = SDL_GetPrefPath("Bopple", "Bopple")) {
        folder = pref;
        SDL_free(pref);
    }
    return folder;
}

std::string RefusedOutput(const Options& options, const std::string& dataFolder) {
    std::string kept;
    // Captures `kept` by reference, so the message shows what the check just before it stored
    // there. Call it only after WritesOverKeptFile has returned true.
    const auto refuse = [&](const char* option, const std::string& path) {
        return std::string(option) + " " + path + " would write over " + kept +
               ", which the game keeps in its data folder " + dataFolder +
               " (the stored rank and what goes with it); write it elsewhere";
    };
    // "-" stands for standard output and is not compared as a path.
    if (options.tracePath != "-" && WritesOverKeptFile(options.tracePath, dataFolder, kept))
        return refuse("--trace", options.tracePath);
    // Stops at the first clash, so one message is returned even when several outputs would be
    // refused.
    for (const ScreenshotRequest& shot : options.screenshots)
        if (WritesOverKeptFile(shot.path, dataFolder, kept))
            return refuse("--screenshot", shot.path);
    return {};
}

} // namespace bopple
