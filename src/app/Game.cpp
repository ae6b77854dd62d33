#include "app/Game.h"

#include "BuildSettings.h"

#include "app/GameSession.h"
#include "app/MatchRun.h"
#include "app/ScriptInput.h"
#include "app/WindowedGame.h"
#include "platform/app/CommandLine.h"
#include "platform/files/RegularFile.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLoop.h"
#include "platform/trace/Trace.h"
#include "platform/window/Window.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace bopple {

namespace {

// A replay file holds one code or one address: a few kilobytes at most.
constexpr std::size_t kMaxReplayFileBytes = 16 * 1024;

// No window, no GL; simulated time as fast as it goes, or at the pace of the
// wall clock while a sound device listens (or records) or when asked: each
// frame then waits for its moment, and the frames are the same as unpaced.
int RunHeadless(GameSession& session) {
    const bool paced = session.options().realtime || session.audioDevice;
    const auto startedAt = std::chrono::steady_clock::now();
    std::uint64_t framesRun = 0;
    while (!session.Finished(true)) {
        session.run->loop.RunHeadlessFrame(1);
        if (!paced)
            continue;
        ++framesRun;
        const std::chrono::duration<double> due(static_cast<double>(framesRun) *
                                                FrameLoop::kHeadlessFrameSeconds);
        std::this_thread::sleep_until(
            startedAt + std::chrono::duration_cast<std::chrono::steady_clock::duration>(due));
    }
    return 0;
}

// The trace's last line, and the trace closed: false when it could not be
// written whole (it said why), which fails the run.
bool EndTrace(GameSession& session) {
    session.services.trace.Emit("end", {{"frames", session.services.clock.Frames()}});
    return session.services.trace.Close();
}

int RunWindowed(GameSession& session, Window& window) {
    WindowedSettings settings;
    settings.screenshots = session.options().screenshots;
    // Pictures of given steps: the same run as headless, frame for frame.
    settings.simulatedTime = !settings.screenshots.empty();
    WindowedGame game(session, window, settings);
    return game.Run([&session] { return EndTrace(session); });
}

} // namespace

int RunGame(const std::vector<std::string>& args) {
    const ParseResult parsed = ParseCommandLine(args);
    if (parsed.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.version) {
        std::printf("bopple %s\n", settings::kVersion);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "bopple: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    Options options = *parsed.options;
    if (const std::string refused = RefusedOutput(options, DataFolderFor(options));
        !refused.empty()) {
        std::fprintf(stderr, "bopple: %s\n", refused.c_str());
        return 2;
    }
    // Without --seed every launch deals afresh; the seed goes into the trace
    // and the verbose log, so that `--seed` with it plays the run again.
    if (!options.seedGiven)
        options.seed = EntropySeed();

    // --replay FILE: the code (or the address) the file holds; a word that
    // names no file is the code itself.
    if (!options.replay.empty()) {
        std::string text, why;
        switch (ReadRegularFile(options.replay, kMaxReplayFileBytes, text, why)) {
        case FileRead::Read: options.replay = text; break;
        case FileRead::Missing: break;
        // Too long to be a code: the replay says so on the screen.
        case FileRead::TooLarge: options.replay = "-"; break;
        case FileRead::CannotOpen:
        case FileRead::NotRegular:
        case FileRead::Failed:
            std::fprintf(stderr, "bopple: cannot read the replay: %s\n", why.c_str());
            return 2;
        }
    }

    ScriptParse script;
    if (!options.scriptPath.empty()) {
        script = LoadScript(options.scriptPath);
        if (!script.error.empty()) {
            std::fprintf(stderr, "bopple: %s\n", script.error.c_str());
            return 2;
        }
    }

    // The window first: without one there is nothing to run the game in.
    Window window;
    if (!options.headless && !window.Open()) {
        std::fprintf(stderr, "bopple: %s\n", window.Error().c_str());
        return 1;
    }

    int status = 0;
    {
        GameSession session(options, std::move(script.actions));
        const Screen headlessScreen;
        const glm::ivec2 screen = options.headless
                                      ? glm::ivec2(headlessScreen.width, headlessScreen.height)
                                      : window.DrawableSize();
        std::string error;
        if (!session.Start(screen, error)) {
            std::fprintf(stderr, "bopple: %s\n", error.c_str());
            return 1;
        }
        if (options.headless) {
            status = RunHeadless(session);
            if (!EndTrace(session) && status == 0)
                status = 1;
            if (status == 0)
                status = session.ExitStatus();
        } else {
            status = RunWindowed(session, window);
        }
    }
    window.Close();
    return status;
}

} // namespace bopple
