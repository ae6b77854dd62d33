// The busiest frame in the window: two players pushing in play, combo and
// miss labels and particles alive, drawn at 540 x 960 on the machine's GL
// (Mesa's software renderer here), including the game's own work; and a
// frame of the close-up, while the camera moves.
#include "app/AutoPlayer.h"
#include "app/FramePainter.h"
#include "app/ScreenFit.h"
#include "content/MatchScene.h"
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

#include <chrono>
#include <memory>
#include <string>

namespace bopple {
namespace {

// The game in a window of its own, driven by the built-in two-player
// autoplayer and drawn each frame; starts again when a match series ends.
struct DrawRig {
    Window window;
    Services services{3};
    std::unique_ptr<Scene> scene;
    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<UiEventSystem> ui;
    std::unique_ptr<AutoPlayer> player;
    std::unique_ptr<FramePainter> painter;
    Viewport viewport;

    // Empty when ready, else what failed.
    std::string Open() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        WindowConfig config;
        config.vsync = false;
        if (!window.Open(config))
            return window.Error();
        services.screen.width = window.DrawableSize().x;
        services.screen.height = window.DrawableSize().y;
        GState::Reset();
        scene = std::make_unique<Scene>(services);
        BuildMatchScene(*scene);
        loop = std::make_unique<FrameLoop>(*scene, services);
        ui = std::make_unique<UiEventSystem>(*scene);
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
        loop->hooks.draw = [this] {
            painter->Draw(*scene, window.DrawableSize(), viewport);
            glFinish();
        };
        return {};
    }

    // Runs undrawn-into-the-timing frames until `ready` holds.
    template <typename Ready> void RunUntil(benchmark::State& state, Ready ready) {
        state.PauseTiming();
        while (!ready())
            loop->RunHeadlessFrame(1);
        state.ResumeTiming();
    }

    void Frame() {
        loop->RunHeadlessFrame(1);
        window.SwapBuffers();
    }

    void Report(benchmark::State& state) const {
        state.counters["samples"] = painter->Samples();
        state.counters["width"] = window.DrawableSize().x;
        state.counters["height"] = window.DrawableSize().y;
    }
};

void BusiestFrame(benchmark::State& state) {
    DrawRig rig;
    if (const std::string error = rig.Open(); !error.empty()) {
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
BENCHMARK(BusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The close-up at the end of a match: the camera glides toward the loser,
// so the table behind everything is painted afresh in every such frame. Only
// the frames in which the camera moved are timed.
void CameraMovingFrame(benchmark::State& state) {
    DrawRig rig;
    if (const std::string error = rig.Open(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        while (true) {
            const glm::vec3 before = FindGameCamera(*rig.scene)->Position();
            const auto start = std::chrono::steady_clock::now();
            rig.Frame();
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            if (GState::GetCurrentState() == State::GameOver &&
                FindGameCamera(*rig.scene)->Position() != before) {
                state.SetIterationTime(spent.count());
                break;
            }
        }
    }
    rig.Report(state);
}
BENCHMARK(CameraMovingFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace
} // namespace bopple
