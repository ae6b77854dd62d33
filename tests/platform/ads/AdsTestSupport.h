#pragma once
// A scene run in simulated time with its trace recorded, for the ads tests.
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLoop.h"
#include "platform/trace/Trace.h"

#include <string>
#include <vector>

namespace bopple::test {

struct AdsWorld {
    AdsWorld() {
        services.trace.SetSink(
            [](void* user, const std::string& line) {
                static_cast<std::vector<std::string>*>(user)->push_back(line);
            },
            &lines);
    }

    double Now() const { return services.clock.FrameTime(); }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            loop.RunHeadlessFrame();
    }
    // Runs frames until game time reaches `seconds`.
    void RunUntil(double seconds) {
        while (Now() + 1e-9 < seconds)
            loop.RunHeadlessFrame();
    }

    // The `what` of every `ad` event so far, in order.
    std::vector<std::string> AdWhats() const {
        std::vector<std::string> whats;
        const std::string key = "\"what\":\"";
        for (const std::string& line : lines) {
            if (line.find("\"event\":\"ad\"") == std::string::npos)
                continue;
            const auto at = line.find(key) + key.size();
            whats.push_back(line.substr(at, line.find('"', at) - at));
        }
        return whats;
    }
    int CountAd(const std::string& what) const {
        int n = 0;
        for (const std::string& w : AdWhats())
            n += w == what ? 1 : 0;
        return n;
    }

    // Declared first so that it outlives the trace that writes to it.
    std::vector<std::string> lines;
    Services services;
    Scene scene{services};
    FrameLoop loop{scene, services};
};

} // namespace bopple::test
