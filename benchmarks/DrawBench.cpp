// The busiest frame in the window: two players pushing in play, combo and
// miss labels and particles alive, drawn at 540 x 960 on the machine's GL
// (Mesa's software renderer here), including the game's own work.
#include "app/AutoPlayer.h"
#include "app/ScreenFit.h"
#include "content/MatchScene.h"
#include "match/GameManager.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ui/UiRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/Window.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

namespace bopple {
namespace {

void BusiestFrame(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    Window window;
    WindowConfig config;
    config.vsync = false;
    if (!window.Open(config)) {
        state.SkipWithError(window.Error().c_str());
        return;
    }
    Services services(3);
    services.screen.width = window.DrawableSize().x;
    services.screen.height = window.DrawableSize().y;
    GState::Reset();
    Scene scene(services);
    BuildMatchScene(scene);
    FrameLoop loop(scene, services);
    UiEventSystem ui(scene);
    auto player = std::make_unique<AutoPlayer>(AutoPlayer::Mode::Versus, scene, ui, loop, 3);
    loop.hooks.deliverInput = [&] {
        if (player->Finished())
            player = std::make_unique<AutoPlayer>(AutoPlayer::Mode::Versus, scene, ui, loop, 3);
        player->Deliver();
    };
    SceneRenderer sceneRenderer(services);
    UiRenderer uiRenderer(services);
    if (!sceneRenderer.Init() || !uiRenderer.Init()) {
        state.SkipWithError("the renderers cannot start");
        return;
    }
    const Viewport viewport = FitScreen(scene, window.DrawableSize());
    loop.hooks.draw = [&] {
        glViewport(0, 0, window.DrawableSize().x, window.DrawableSize().y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const GameObject* camera = FindGameCamera(scene);
        sceneRenderer.Draw(scene, *camera, viewport);
        uiRenderer.Draw(scene, viewport, sceneRenderer.ViewProjection(*camera, viewport));
        glFinish();
    };
    // Into play, a second in: labels flying, both meters filling.
    while (GState::GetCurrentState() != State::Play || GState::GetStateCount() < 50)
        loop.RunHeadlessFrame(1);
    for (auto _ : state) {
        loop.RunHeadlessFrame(1);
        window.SwapBuffers();
        if (GState::GetCurrentState() != State::Play) {
            state.PauseTiming();
            while (GState::GetCurrentState() != State::Play || GState::GetStateCount() < 50)
                loop.RunHeadlessFrame(1);
            state.ResumeTiming();
        }
    }
    state.counters["width"] = window.DrawableSize().x;
    state.counters["height"] = window.DrawableSize().y;
}
BENCHMARK(BusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
} // namespace bopple
