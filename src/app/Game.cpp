#include "app/Game.h"

#include "app/AutoPlayer.h"
#include "app/ScriptInput.h"
#include "content/MatchScene.h"
#include "match/GState.h"
#include "platform/app/CommandLine.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/SndfileClipLoader.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/UiEventSystem.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace bopple {

namespace {

// The sound: windowed, OpenAL on the default device; headless, silent unless
// ALSOFT_DRIVERS names an OpenAL Soft driver (to record a run with its `wave`
// driver, ALSOFT_CONF naming a file with `[wave]` and `file = out.wav`).
// Without a device the game is silent (the server says so in one line). The
// clips' lengths come from their files when the assets are there, samples
// too when there is a device. Returns whether a device plays.
bool SetUpAudio(const Options& options, Services& services) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    const bool wantDevice = !options.headless || (drivers && *drivers);
    bool device = false;
    if (wantDevice)
        device = services.audio.UseBackend(
            std::make_unique<OpenAlBackend>(services.clock, services.log));
    services.audio.Clips().SetLoader(std::make_unique<SndfileClipLoader>(
        DefaultAssetFolder(), services.log,
        device ? SndfileClipLoader::Decode::Samples : SndfileClipLoader::Decode::LengthOnly));
    services.audio.Mixer().SetMasterMuted(options.mute);
    return device;
}

} // namespace

int RunGame(const std::vector<std::string>& args) {
    const ParseResult parsed = ParseCommandLine(args);
    if (parsed.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "bopple: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const Options& options = *parsed.options;

    ScriptParse script;
    if (!options.scriptPath.empty()) {
        script = LoadScript(options.scriptPath);
        if (!script.error.empty()) {
            std::fprintf(stderr, "bopple: %s\n", script.error.c_str());
            return 2;
        }
    }

    Services services(options.seed);
    if (!options.tracePath.empty() && !services.trace.Open(options.tracePath)) {
        std::fprintf(stderr, "bopple: cannot write the trace file %s\n", options.tracePath.c_str());
        return 1;
    }
    services.log.SetEcho(options.verbose);
    services.device.Configure(options.language, options.dataFolder, services.log);
    services.store.Open(services.device.DataFolder());
    services.ads.SetMode(options.adsMode);
    const bool audioDevice = SetUpAudio(options, services);

    GState::Reset();
    GState::SetTrace(&services.trace);
    {
        Scene scene(services);
        BuildMatchScene(scene);
        FrameLoop loop(scene, services);
        UiEventSystem ui(scene);
        PointerQueue pointers;
        ScriptInput scripted(std::move(script.actions), scene, ui, loop);
        std::unique_ptr<AutoPlayer> autoplay;
        if (!options.autoplay.empty())
            autoplay = std::make_unique<AutoPlayer>(
                options.autoplay == "solo" ? AutoPlayer::Mode::Solo : AutoPlayer::Mode::Versus,
                scene, ui, loop, options.seed);
        loop.hooks.deliverInput = [&] {
            ui.Deliver(pointers);
            scripted.Deliver();
            if (autoplay)
                autoplay->Deliver();
        };

        if (!options.headless)
            std::fprintf(stderr, "bopple: the window is not built yet; running headless\n");
        // A sound device plays in real time, so while one listens (or records)
        // the simulated frames keep to the wall clock: each frame waits for its
        // moment. The frames and the game are the same as unpaced.
        const bool paced = options.realtime || audioDevice;
        const auto startedAt = std::chrono::steady_clock::now();
        std::uint64_t framesRun = 0;
        const std::int64_t limit = options.steps;
        while (limit < 0 || static_cast<std::int64_t>(loop.StepsRun()) < limit) {
            if (autoplay && autoplay->Finished())
                break;
            if (!autoplay && limit < 0 && scripted.Done() && !options.scriptPath.empty())
                break;
            loop.RunHeadlessFrame(1);
            if (paced) {
                ++framesRun;
                const std::chrono::duration<double> due(static_cast<double>(framesRun) *
                                                        FrameLoop::kHeadlessFrameSeconds);
                std::this_thread::sleep_until(
                    startedAt +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(due));
            }
        }
        services.trace.Emit("end", {{"frames", services.clock.Frames()}});
    }
    GState::SetTrace(nullptr);
    return 0;
}

} // namespace bopple
