// The busiest frame in the window: two players pushing in play, combo and
// miss labels and particles alive, drawn on the machine's GL (Mesa's
// software renderer here), including the game's own work; and a frame of the
// close-up, while the camera moves. The argument is the window's width: 540
// (540 x 960, the default window) or 1080 (1080 x 1920, the design size).
// Beside the time, each reports what the drawn frames asked of the GL (see
// GlCount.h): the median frame's calls, draws, framebuffer binds, programs,
// uniforms, queries and uploads, the busiest frame's calls, and the
// fragments shaded per window pixel (the overdraw), median and most.
#include "GlCount.h"
#include "app/AutoPlayer.h"
#include "app/FramePainter.h"
#include "app/MatchRun.h"
#include "app/ScreenFit.h"
#include "match/GameManager.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace bopple {
namespace {

void ReportCounts(benchmark::State& state, const std::vector<GlFrameCount>& counts,
                  const std::string& prefix = "");

// The game in a window of its own, driven by the built-in two-player
// autoplayer and drawn each frame; starts again when a match series ends.
struct DrawRig {
    Window window;
    Services services{3};
    std::unique_ptr<MatchRun> run;
    Scene* scene = nullptr;
    FrameLoop* loop = nullptr;
    UiEventSystem* ui = nullptr;
    std::unique_ptr<AutoPlayer> player;
    std::unique_ptr<FramePainter> painter;
    Viewport viewport;
    // Frames run while this is false are not drawn.
    bool drawing = true;
    std::unique_ptr<GlCounter> counter;
    std::vector<GlFrameCount> counts; // one a drawn frame

    // Empty when ready, else what failed.
    std::string Open(int width) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        WindowConfig config;
        config.vsync = false;
        // A multisampled window, as a browser's canvas is: the frame a
        // phone's GPU draws, in one pass (the desktop's window adds the
        // resolve of its own picture, one fragment a pixel; FrameTarget.h).
        config.samples = 4;
        config.scale = static_cast<float>(width) / static_cast<float>(config.designSize.x);
        if (!window.Open(config))
            return window.Error();
        services.screen.width = window.DrawableSize().x;
        services.screen.height = window.DrawableSize().y;
        run = std::make_unique<MatchRun>(services);
        scene = &run->scene;
        loop = &run->loop;
        ui = &run->ui;
        player = std::make_unique<AutoPlayer>(AutoPlayer::Mode::Versus, *scene, *ui, *loop, 3);
        loop->hooks.deliverInput = [this] {
            if (player->Finished())
                player =
                    std::make_unique<AutoPlayer>(AutoPlayer::Mode::Versus, *scene, *ui, *loop, 3);
            player->Deliver();
        };
        painter = std::make_unique<FramePainter>(services);
        if (!painter->Init() || !painter->SceneOk() || !painter->UiOk())
            return "the renderers cannot start";
        viewport = FitScreen(*scene, window.DrawableSize());
        counter = std::make_unique<GlCounter>();
        loop->hooks.draw = [this] {
            if (!drawing)
                return;
            counter->Begin();
            painter->Draw(*scene, window.DrawableSize(), viewport);
            counts.push_back(counter->End());
            glFinish();
        };
        return {};
    }

    // Runs frames outside the timing, undrawn, until `ready` holds.
    template <typename Ready> void RunUntil(benchmark::State& state, Ready ready) {
        state.PauseTiming();
        RunUndrawnUntil(ready);
        state.ResumeTiming();
    }
    template <typename Ready> void RunUndrawnUntil(Ready ready) {
        drawing = false;
        while (!ready())
            loop->RunHeadlessFrame(1);
        drawing = true;
    }

    void Frame() {
        loop->RunHeadlessFrame(1);
        window.SwapBuffers();
    }

    void Report(benchmark::State& state) const {
        state.counters["samples"] = painter->Samples();
        state.counters["width"] = window.DrawableSize().x;
        state.counters["height"] = window.DrawableSize().y;
        ReportCounts(state, counts);
    }
};

// The median of one figure over `counts`, or its most with `most`.
template <typename Field>
double Figure(const std::vector<GlFrameCount>& counts, Field field, bool most = false) {
    if (counts.empty())
        return 0.0;
    std::vector<double> values;
    for (const GlFrameCount& c : counts)
        values.push_back(static_cast<double>(field(c)));
    std::sort(values.begin(), values.end());
    return most ? values.back() : values[values.size() / 2];
}

void ReportCounts(benchmark::State& state, const std::vector<GlFrameCount>& counts,
                  const std::string& prefix) {
    auto& out = state.counters;
    out[prefix + "calls"] = Figure(counts, [](const GlFrameCount& c) { return c.calls; });
    out[prefix + "callsMost"] = Figure(
        counts, [](const GlFrameCount& c) { return c.calls; }, true);
    out[prefix + "draws"] = Figure(counts, [](const GlFrameCount& c) { return c.draws; });
    out[prefix + "drawsMost"] = Figure(
        counts, [](const GlFrameCount& c) { return c.draws; }, true);
    out[prefix + "binds0"] = Figure(counts, [](const GlFrameCount& c) { return c.canvasBinds; });
    out[prefix + "bindsFbo"] = Figure(counts, [](const GlFrameCount& c) { return c.otherBinds; });
    out[prefix + "blits"] = Figure(counts, [](const GlFrameCount& c) { return c.blits; });
    out[prefix + "programs"] = Figure(counts, [](const GlFrameCount& c) { return c.programs; });
    out[prefix + "uniforms"] = Figure(counts, [](const GlFrameCount& c) { return c.uniforms; });
    out[prefix + "queries"] = Figure(
        counts, [](const GlFrameCount& c) { return c.queries; }, true);
    out[prefix + "uploads"] = Figure(counts, [](const GlFrameCount& c) { return c.uploads; });
    const double pixels = static_cast<double>(state.counters["width"]) * state.counters["height"];
    if (pixels > 0) {
        const auto fill = [pixels](const GlFrameCount& c) {
            return c.fragments / pixels;
        };
        out[prefix + "overdraw"] = Figure(counts, fill);
        out[prefix + "overdrawMost"] = Figure(counts, fill, true);
    }
}

void BusiestFrame(benchmark::State& state) {
    DrawRig rig;
    if (const std::string error = rig.Open(static_cast<int>(state.range(0))); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Into play, a second in: labels flying, both meters filling.
    const auto inPlay = [] {
        return GState::GetCurrentState() == State::Play && GState::GetStateCount() >= 50;
    };
    for (auto _ : state) {
        if (!inPlay())
            rig.RunUntil(state, inPlay);
        rig.Frame();
    }
    rig.Report(state);
}
BENCHMARK(BusiestFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The close-up at the end of a match: the camera glides toward the loser,
// so the table behind everything is painted afresh in every such frame. Only
// the frames in which the camera moved are timed; the frames before the
// close-up are run without drawing.
void CameraMovingFrame(benchmark::State& state) {
    DrawRig rig;
    if (const std::string error = rig.Open(static_cast<int>(state.range(0))); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto closeUp = [] {
        return GState::GetCurrentState() == State::GameOver;
    };
    for (auto _ : state) {
        // Each step is run undrawn; one that moved the camera is then drawn,
        // and its step and its drawing are the time.
        while (true) {
            if (!closeUp())
                rig.RunUndrawnUntil(closeUp);
            const glm::vec3 before = FindGameCamera(*rig.scene)->Position();
            const auto start = std::chrono::steady_clock::now();
            rig.drawing = false;
            rig.loop->RunHeadlessFrame(1);
            rig.drawing = true;
            const auto stepped = std::chrono::steady_clock::now();
            if (!closeUp() || FindGameCamera(*rig.scene)->Position() == before)
                continue;
            const auto drawStart = std::chrono::steady_clock::now();
            rig.loop->hooks.draw();
            rig.window.SwapBuffers();
            const std::chrono::duration<double> spent =
                (stepped - start) + (std::chrono::steady_clock::now() - drawStart);
            state.SetIterationTime(spent.count());
            break;
        }
    }
    rig.Report(state);
}
BENCHMARK(CameraMovingFrame)
    ->Arg(540)
    ->Arg(1080)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

// Every frame of a match drawn, from the face select to the end of the
// result (the close-up and the burst): the counts of the frames in play
// ("play") and of the result ("result"); the time is the whole match's.
void MatchFrames(benchmark::State& state) {
    DrawRig rig;
    if (const std::string error = rig.Open(static_cast<int>(state.range(0))); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<GlFrameCount> play, result;
    for (auto _ : state) {
        rig.RunUntil(state, [] { return GState::GetCurrentState() == State::PlayerSelect; });
        bool sawResult = false;
        while (true) {
            const State before = GState::GetCurrentState();
            rig.counts.clear();
            rig.Frame();
            if (before == State::GameOver)
                sawResult = true;
            else if (sawResult)
                break;
            if (before == State::Play)
                play.insert(play.end(), rig.counts.begin(), rig.counts.end());
            if (before == State::GameOver)
                result.insert(result.end(), rig.counts.begin(), rig.counts.end());
        }
    }
    rig.Report(state);
    ReportCounts(state, play, "play.");
    ReportCounts(state, result, "result.");
}
BENCHMARK(MatchFrames)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace bopple
