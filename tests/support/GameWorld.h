#pragma once
// The whole match scene, driven headless in simulated time, with helpers to
// press what a person would press and to read the trace. A look-up of an
// object that is always there (FindChild, FindByName) that misses fails the
// test: the scene's warning reaches the trace this world keeps.
#include "app/MatchRun.h"
#include "app/ScriptInput.h"
#include "match/GameManager.h"
#include "pads/OpponentSelect.h"
#include "pads/PlayerController.h"
#include "pads/PlayerSelect.h"
#include "platform/ads/AdsSdk.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bopple::test {

struct GameWorld {
    explicit GameWorld(std::uint64_t seed = 1, const char* language = "en",
                       AdsMode ads = AdsMode::Off)
        : services(seed), run(Configured(services, trace, language, ads)) {
        loop.hooks.deliverInput = [this] {
            if (beforeFrame)
                beforeFrame();
        };
    }
    ~GameWorld() {
        if (allowMissingObjects)
            return;
        for (const std::string& line : trace)
            if (line.find("\"scene: no ") != std::string::npos)
                ADD_FAILURE() << "a look-up missed an object that is always there: " << line;
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    void RunSteps(std::uint64_t steps) {
        const std::uint64_t target = loop.StepsRun() + steps;
        while (loop.StepsRun() < target)
            loop.RunHeadlessFrame(1);
    }
    // Runs until the state is entered and its first step has run; false after `limit` steps.
    bool RunUntilState(State state, std::uint64_t limit = 20000) {
        for (std::uint64_t i = 0; i < limit; ++i) {
            if (GState::GetCurrentState() == state && GState::GetStateCount() >= 1)
                return true;
            RunSteps(1);
        }
        return false;
    }
    void RunSeconds(double seconds) {
        const double until = services.clock.FrameTime() + seconds;
        while (services.clock.FrameTime() + 1e-9 < until)
            loop.RunHeadlessFrame(1);
    }

    bool Click(GameObject* button) { return button && ui.Click(*button); }
    template <class T> bool Click(const Ref<T>& ref) { return ref.Get() && Click(&ref->Object()); }
    bool ClickPath(const std::string& target) {
        return Click(FindActiveByNameOrPath(scene, target));
    }
    // A person's press on pad button (0..3) of a player (0 or 1).
    void Press(int player, int button) { PressPadButton(scene, ui, player, button); }
    PlayerController& Pad(int player) {
        return *manager->controllerPopups[player]->GetComponent<PlayerController>();
    }
    // The pad button (0..3) showing that score now, or -1.
    int ButtonScoring(int player, int score) {
        for (int i = 0; i < 4; ++i)
            if (Pad(player).GetScore(i) == score)
                return i;
        return -1;
    }
    std::string TextAt(GameObject* root, const char* path) {
        GameObject* o = root ? root->FindChildByText(path) : nullptr;
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->GetText() : std::string("<none>");
    }

    // From start-up to the first step of Play in a two-player match.
    void StartVersusMatch() {
        RunUntilState(State::Title);
        RunSteps(5);
        Click(manager->StartButton);
        RunUntilState(State::PlayerSelect);
        for (int i = 0; i < 2; ++i)
            manager->playerSelectPopups[i]->GetComponent<PlayerSelect>()->SetFaceOk(true);
        RunUntilState(State::Play);
    }
    // From start-up (or the title) to the first step of Play in solo stage `stage`.
    void StartSoloMatch(int stage = 1) {
        RunUntilState(State::Title);
        RunSteps(5);
        Click(manager->SoloStartButton);
        RunUntilState(State::SoloPlayOpponentSelect);
        manager->stageNumber = stage;
        RunSteps(2);
        ClickPath("OpponentSelectPopup/Button_ok");
        RunUntilState(State::Play);
    }
    std::vector<std::string> EventsOf(const std::string& event) const {
        return EventLines(trace, event);
    }

    std::vector<std::string> trace;
    Services services;
    MatchRun run;
    Scene& scene = run.scene;
    FrameLoop& loop = run.loop;
    UiEventSystem& ui = run.ui;
    GameManager* manager = run.manager;
    std::function<void()> beforeFrame;
    // For a test that takes an object away on purpose.
    bool allowMissingObjects = false;

private:
    // The services as the tests run them, set before the scene is built.
    static Services& Configured(Services& services, std::vector<std::string>& trace,
                                const char* language, AdsMode ads) {
        services.device.SetLanguage(language);
        services.ads.SetMode(ads);
        services.trace.SetSink(
            [](void* user, const std::string& line) {
                static_cast<std::vector<std::string>*>(user)->push_back(line);
            },
            &trace);
        return services;
    }
};

} // namespace bopple::test
