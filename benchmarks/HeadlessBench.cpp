// How fast the game runs headless: the whole solo ladder with the built-in
// player, and the busiest kind of step (play, both players pushing).
#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "app/MatchRun.h"
#include "match/GameManager.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/UiEventSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace bopple {
namespace {

void LadderRun(benchmark::State& state) {
    // A folder of this run's own: two benchmark runs on one machine never share one.
    const std::string data =
        (std::filesystem::temp_directory_path() / ("bopple-bench-" + std::to_string(::getpid())))
            .string();
    double gameSeconds = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        Services services(static_cast<std::uint64_t>(state.range(0)));
        services.device.Configure("en", data, services.log);
        services.store.Open(services.device.DataFolder());
        MatchRun run(services);
        AutoPlayer player(AutoPlayer::Mode::Solo, run.scene, run.ui, run.loop,
                          services.random.Range(0, 1000));
        run.loop.hooks.deliverInput = [&] {
            player.Deliver();
        };
        while (!player.Finished())
            run.loop.RunHeadlessFrame(1);
        gameSeconds += services.clock.FrameTime();
    }
    std::filesystem::remove_all(data);
    state.counters["game_seconds_per_run"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["times_real_time"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(LadderRun)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void VersusPlayFrame(benchmark::State& state) {
    Services services(3);
    MatchRun run(services);
    Scene& scene = run.scene;
    FrameLoop& loop = run.loop;
    UiEventSystem& ui = run.ui;
    auto player = std::make_unique<AutoPlayer>(AutoPlayer::Mode::Versus, scene, ui, loop, 3);
    loop.hooks.deliverInput = [&] {
        // The built-in players stop after a few matches: new ones play on.
        if (player->Finished())
            player = std::make_unique<AutoPlayer>(AutoPlayer::Mode::Versus, scene, ui, loop, 3);
        player->Deliver();
    };
    while (GState::GetCurrentState() != State::Play)
        loop.RunHeadlessFrame(1);
    for (auto _ : state) {
        loop.RunHeadlessFrame(1);
        if (GState::GetCurrentState() != State::Play) {
            state.PauseTiming();
            while (GState::GetCurrentState() != State::Play)
                loop.RunHeadlessFrame(1);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(VersusPlayFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bopple

BENCHMARK_MAIN();
