#pragma once
// The whole match scene, as the game builds it, heard through a sound device:
// OpenAL Soft's `wave` driver writes what it mixes to a WAV file in real
// time, so the game runs paced to the wall clock (frames of 1/60 s, each at
// its moment, as the headless game does while a device listens). The device
// and the clip loader are set up before the scene is built, as GameSession
// does: the audio server takes its backend before any sound source exists.
//
// With OpenAL Soft's loopback device instead, nothing waits for the wall
// clock: after each frame the device mixes that frame's 1/60 s, so the
// recording's time is the game's time, the same samples on every run, as
// fast as the machine goes. The wave driver stays for the run that proves a
// real device hears the same.
//
// Without a device the same game runs silent and unpaced, frame for frame
// the same (the same frames, steps and random draws), to try seeds quickly.
#include "app/AutoPlayer.h"
#include "app/MatchRun.h"
#include "app/ScriptInput.h"
#include "match/GState.h"
#include "match/GameManager.h"
#include "platform/ads/AdsSdk.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/SndfileClipLoader.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "support/SoundAnalysis.h"
#include "support/TraceRecorder.h"
#include "support/WaveDriver.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace bopple::test {

struct RecordedGame {
    using WallClock = std::chrono::steady_clock;

    enum class Device { Wave, Loopback, None };

    // The loopback device's rate: a frame of 1/60 s is 735 samples.
    static constexpr int kLoopbackRate = 44100;

    // One frame as it ran: its game time and the wall times it began and
    // ended, in seconds since the device opened (with the loopback device,
    // the recording's seconds before and after the frame's mix). What the
    // game sends the device during the frame (after decoding a clip on its
    // first use, say) is heard from somewhere between the two.
    struct FrameMoment {
        double gameTime = 0.0;
        double wallBegin = 0.0;
        double wallEnd = 0.0;
    };

    RecordedGame(std::uint64_t seed, Device device) : services(seed) {
        services.device.SetLanguage("en");
        services.ads.SetMode(AdsMode::Off);
        services.trace.SetSink(
            [](void* user, const std::string& line) {
                static_cast<std::vector<std::string>*>(user)->push_back(line);
            },
            &trace);
        openedAt = WallClock::now();
        if (device == Device::Wave)
            deviceOpen = services.audio.UseBackend(
                std::make_unique<OpenAlBackend>(services.clock, services.log));
        if (device == Device::Loopback) {
            auto backend = std::make_unique<OpenAlBackend>(
                services.clock, services.log,
                OpenAlBackend::Loopback{.rate = kLoopbackRate, .limiter = false});
            loopback = backend.get();
            deviceOpen = services.audio.UseBackend(std::move(backend));
            if (!deviceOpen)
                loopback = nullptr;
        }
        paced = deviceOpen && !loopback;
        services.audio.Clips().SetLoader(std::make_unique<SndfileClipLoader>(
            BOPPLE_BUILT_ASSETS, services.log,
            deviceOpen ? SndfileClipLoader::Decode::Samples
                       : SndfileClipLoader::Decode::LengthOnly));

        run = std::make_unique<MatchRun>(services);
        scene = &run->scene;
        loop = &run->loop;
        ui = &run->ui;
        manager = run->manager;
        loop->hooks.deliverInput = [this] {
            if (beforeFrame)
                beforeFrame();
        };
    }
    ~RecordedGame() {
        // The parts that hold on to the scene go before it; the device
        // closes (and finishes its file) with the services.
        autoplayer.reset();
        run.reset();
    }
    RecordedGame(const RecordedGame&) = delete;
    RecordedGame& operator=(const RecordedGame&) = delete;

    double WallSecondsNow() const {
        return std::chrono::duration<double>(WallClock::now() - openedAt).count();
    }

    // One frame of 1/60 s; paced, it begins at its moment on the wall clock.
    void RunFrame() {
        if (paced) {
            if (pacedFrames == 0)
                pacedFrom = WallClock::now();
            const std::chrono::duration<double> due(static_cast<double>(pacedFrames) *
                                                    FrameLoop::kHeadlessFrameSeconds);
            std::this_thread::sleep_until(pacedFrom +
                                          std::chrono::duration_cast<WallClock::duration>(due));
            ++pacedFrames;
        }
        if (loopback) {
            const double begin = static_cast<double>(mixedFrames) / kLoopbackRate;
            loop->RunHeadlessFrame(1);
            MixFrame();
            frames.push_back({services.clock.FrameTime(), begin,
                              static_cast<double>(mixedFrames) / kLoopbackRate});
            return;
        }
        const double begin = WallSecondsNow();
        loop->RunHeadlessFrame(1);
        frames.push_back({services.clock.FrameTime(), begin, WallSecondsNow()});
    }
    // The loopback device mixes the frame's stretch of game time (the frame
    // times are sums of 1/60 s, so each frame is 735 samples) and hands it on.
    void MixFrame() {
        const auto due =
            static_cast<std::uint64_t>(std::llround(services.clock.FrameTime() * kLoopbackRate));
        if (due <= mixedFrames)
            return;
        const std::size_t count = due - mixedFrames;
        stereo.resize(2 * count);
        loopback->RenderSamples(stereo.data(), count);
        mixedFrames = due;
        if (onMix)
            onMix(stereo.data(), count);
        else
            for (std::size_t i = 0; i < count; ++i)
                mixed.push_back(stereo[2 * i]);
    }
    // The built-in players of the program, pressing before each frame's steps.
    void Autoplay(AutoPlayer::Mode mode, std::uint64_t seed) {
        autoplayer = std::make_unique<AutoPlayer>(mode, *scene, *ui, *loop, seed);
        beforeFrame = [this] {
            autoplayer->Deliver();
        };
    }
    void RunSeconds(double seconds) {
        const double until = services.clock.FrameTime() + seconds;
        while (services.clock.FrameTime() + 1e-9 < until)
            RunFrame();
    }
    // Runs until the state is entered and its first step has run; false
    // after `limit` frames.
    bool RunUntilState(State state, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (GState::GetCurrentState() == state && GState::GetStateCount() >= 1)
                return true;
            RunFrame();
        }
        return false;
    }

    bool Click(GameObject* button) { return button && ui->Click(*button); }
    bool ClickPath(const std::string& target) {
        return Click(FindActiveByNameOrPath(*scene, target));
    }

    // The frame that ran game time `gameTime` (a step's time, or a frame's).
    FrameMoment FrameAt(double gameTime) const {
        for (const FrameMoment& frame : frames)
            if (frame.gameTime + 1e-9 >= gameTime)
                return frame;
        return frames.empty() ? FrameMoment{} : frames.back();
    }

    std::vector<std::string> EventsOf(const std::string& event) const {
        return EventLines(trace, event);
    }

    std::vector<std::string> trace;
    Services services;
    std::unique_ptr<MatchRun> run;
    Scene* scene = nullptr;
    FrameLoop* loop = nullptr;
    UiEventSystem* ui = nullptr;
    GameManager* manager = nullptr;
    std::function<void()> beforeFrame;
    std::unique_ptr<AutoPlayer> autoplayer;

    // The loopback device, and what it has mixed: the first channel of the
    // run in `mixed`, or each frame's stereo samples to `onMix`.
    OpenAlBackend* loopback = nullptr;
    std::uint64_t mixedFrames = 0;
    std::vector<float> stereo;
    std::vector<float> mixed;
    std::function<void(const float* stereo, std::size_t frames)> onMix;

    bool deviceOpen = false;
    bool paced = false;
    WallClock::time_point openedAt;
    WallClock::time_point pacedFrom;
    std::uint64_t pacedFrames = 0;
    std::vector<FrameMoment> frames;
};

// The loudest and the quietest screen (game state) of a run, of those shown
// long enough to judge: 1.5 s in all, or more (shorter ones are a step or
// two on the way: Start, NextStageStart) and not silent.
struct ScreenSpread {
    std::string loudest, quietest;
    double lu = 0.0;
};
inline ScreenSpread SpreadOfScreens(const std::map<std::string, RunMeter::Level>& levels) {
    constexpr double kJudgedSeconds = 1.5;
    ScreenSpread spread;
    for (const auto& [state, level] : levels) {
        if (level.seconds < kJudgedSeconds || level.lufs < -70.0)
            continue;
        if (spread.loudest.empty() || level.lufs > levels.at(spread.loudest).lufs)
            spread.loudest = state;
        if (spread.quietest.empty() || level.lufs < levels.at(spread.quietest).lufs)
            spread.quietest = state;
    }
    if (!spread.loudest.empty())
        spread.lu = levels.at(spread.loudest).lufs - levels.at(spread.quietest).lufs;
    return spread;
}

// The game time (`t`) of a trace line.
inline double TraceTime(const std::string& line) {
    const std::string key = "\"t\":";
    const std::size_t at = line.find(key);
    return at == std::string::npos ? -1.0 : std::strtod(line.c_str() + at + key.size(), nullptr);
}

} // namespace bopple::test
