#pragma once
// The whole match scene, as the game builds it, heard through a sound device:
// OpenAL Soft's `wave` driver writes what it mixes to a WAV file in real
// time, so the game runs paced to the wall clock (frames of 1/60 s, each at
// its moment, as the headless game does while a device listens). The device
// and the clip loader are set up before the scene is built, as GameSession
// does: the audio server takes its backend before any sound source exists.
//
// Without a device the same game runs silent and unpaced, frame for frame
// the same (the same frames, steps and random draws), to try seeds quickly.
#include "app/ScriptInput.h"
#include "content/MatchScene.h"
#include "match/GState.h"
#include "match/GameManager.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/SndfileClipLoader.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "support/TraceRecorder.h"
#include "support/WaveDriver.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace bopple::test {

struct RecordedGame {
    using WallClock = std::chrono::steady_clock;

    enum class Device { Wave, None };

    // One frame as it ran: its game time and the wall times it began and
    // ended, in seconds since the device opened. What the game sends the
    // device during the frame (after decoding a clip on its first use, say)
    // is heard from somewhere between the two.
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
        paced = deviceOpen;
        services.audio.Clips().SetLoader(std::make_unique<SndfileClipLoader>(
            DefaultAssetFolder(), services.log,
            deviceOpen ? SndfileClipLoader::Decode::Samples
                       : SndfileClipLoader::Decode::LengthOnly));

        GState::Reset();
        GState::SetTrace(&services.trace);
        scene = std::make_unique<Scene>(services);
        BuildMatchScene(*scene);
        loop = std::make_unique<FrameLoop>(*scene, services);
        ui = std::make_unique<UiEventSystem>(*scene);
        manager = scene->FindComponent<GameManager>();
        loop->hooks.deliverInput = [this] {
            if (beforeFrame)
                beforeFrame();
        };
    }
    ~RecordedGame() {
        // The parts that hold on to the scene go before it; the device
        // closes (and finishes its file) with the services.
        ui.reset();
        loop.reset();
        scene.reset();
        GState::SetTrace(nullptr);
        GState::Reset();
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
        const double begin = WallSecondsNow();
        loop->RunHeadlessFrame(1);
        frames.push_back({services.clock.FrameTime(), begin, WallSecondsNow()});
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
    std::unique_ptr<Scene> scene;
    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<UiEventSystem> ui;
    GameManager* manager = nullptr;
    std::function<void()> beforeFrame;

    bool deviceOpen = false;
    bool paced = false;
    WallClock::time_point openedAt;
    WallClock::time_point pacedFrom;
    std::uint64_t pacedFrames = 0;
    std::vector<FrameMoment> frames;
};

// The game time (`t`) of a trace line.
inline double TraceTime(const std::string& line) {
    const std::string key = "\"t\":";
    const std::size_t at = line.find(key);
    return at == std::string::npos ? -1.0 : std::strtod(line.c_str() + at + key.size(), nullptr);
}

} // namespace bopple::test
