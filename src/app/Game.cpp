#include "app/Game.h"

#include "content/MatchScene.h"
#include "match/GState.h"
#include "platform/app/CommandLine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/FrameLoop.h"

#include <cstdio>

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

    Services services(options.seed);
    if (!options.tracePath.empty() && !services.trace.Open(options.tracePath)) {
        std::fprintf(stderr, "bopple: cannot write the trace file %s\n", options.tracePath.c_str());
        return 1;
    }
    services.log.SetEcho(options.verbose);
    services.device.Configure(options.language, options.dataFolder, services.log);
    services.store.Open(services.device.DataFolder());

    GState::Reset();
    GState::SetTrace(&services.trace);
    int status = 0;
    {
        Scene scene(services);
        BuildMatchScene(scene);
        FrameLoop loop(scene, services);
        if (!options.headless)
            std::fprintf(stderr, "bopple: the window is not built yet; running headless\n");
        const std::int64_t limit = options.steps;
        while (limit < 0 || static_cast<std::int64_t>(loop.StepsRun()) < limit)
            loop.RunHeadlessFrame(1);
    }
    GState::SetTrace(nullptr);
    return status;
}

} // namespace bopple
