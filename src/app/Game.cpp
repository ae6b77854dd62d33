#include "app/Game.h"

#include "app/AutoPlayer.h"
#include "app/ScriptInput.h"
#include "content/MatchScene.h"
#include "match/GState.h"
#include "platform/app/CommandLine.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/UiEventSystem.h"

#include <cstdio>
#include <memory>

namespace bopple {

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
        const std::int64_t limit = options.steps;
        while (limit < 0 || static_cast<std::int64_t>(loop.StepsRun()) < limit) {
            if (autoplay && autoplay->Finished())
                break;
            if (!autoplay && limit < 0 && scripted.Done() && !options.scriptPath.empty())
                break;
            loop.RunHeadlessFrame(1);
        }
        services.trace.Emit("end", {{"frames", services.clock.Frames()}});
    }
    GState::SetTrace(nullptr);
    return 0;
}

} // namespace bopple
