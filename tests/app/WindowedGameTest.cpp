// The game in a window on SDL's offscreen driver, driven through SDL's own
// event queue: Esc on the title ends the run, a click lands where the button
// is drawn, a resized window is letterboxed again.
#include "app/WindowedGame.h"
#include "app/GameSession.h"
#include "app/MatchRun.h"
#include "match/GState.h"
#include "match/GameManager.h"
#include "pads/PlayerController.h"
#include "platform/audio/AudioServer.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/FrameLoop.h"
#include "platform/trace/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowActivity.h"
#include "platform/window/WindowViewport.h"
#include "support/TempFolder.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace bopple {
namespace {

// Drives a windowed game frame by frame by pushing SDL events and then reading game state,
// viewport, sound and trace. The fixture opens the window first, starts a session at that window's
// drawable size, and builds the game on both. A pushed event has no effect until a later Frame()
// call, so each test pushes, runs frames and then checks. Trace lines gather in one vector that
// the tests search as text. Most tests run on simulated time; the pause test swaps in a game with
// default settings and measures by the real clock.
class WindowedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this hint when its video part starts, so it has to be set before the window
        // opens.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_TRUE(window.Open()) << window.Error();
        options.dataFolder = data.str();
        options.adsMode = AdsMode::Off;
        session = std::make_unique<GameSession>(options, std::vector<ScriptAction>{});
        std::string error;
        ASSERT_TRUE(session->Start(window.DrawableSize(), error)) << error;
        // Set after Start and before the game is made: lines written while the session starts are
        // not in the vector, those from the game's construction and Init are. The sink gets a
        // plain pointer to the vector, so the vector must stay in place while the session can
        // still write.
        session->services.trace.SetSink(
            [](void* user, const std::string& line) {
                static_cast<std::vector<std::string>*>(user)->push_back(line);
            },
            &trace);
        WindowedSettings settings;
        settings.simulatedTime = true;
        game = std::make_unique<WindowedGame>(*session, window, settings);
        game->Init();
    }
    void TearDown() override {
        // The game was built on the session, so it goes first. Left to the destructors, the trace
        // vector, declared last, would be gone before either of them.
        game.reset();
        session.reset();
    }
    // Gives up after 200 frames, so a game that never gets there fails instead of hanging. The
    // state is read again after ten further frames, so a title that was left in the meantime
    // counts as a failure too.
    bool RunUntilTitle() {
        for (int i = 0; i < 200 && GState::GetCurrentState() != State::Title; ++i)
            game->Frame();
        for (int i = 0; i < 10; ++i)
            game->Frame();
        return GState::GetCurrentState() == State::Title;
    }
    void PushKey(SDL_Scancode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(key);
        e.key.windowID = SDL_GetWindowID(window.Handle());
        // SDL_PushEvent gives 1 when the event is queued, 0 when a filter drops it and a negative
        // number on error. A failed assertion here leaves only this helper; the calling test runs
        // on.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    test::TempFolder data{"windowed"};
    Window window;
    Options options;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<WindowedGame> game;
    std::vector<std::string> trace;
};

TEST_F(WindowedGameTest, EscOnTheTitleEndsTheRun) {
    ASSERT_TRUE(RunUntilTitle());
    EXPECT_FALSE(game->Finished());
    PushKey(SDL_SCANCODE_ESCAPE);
    game->Frame();
    EXPECT_TRUE(game->QuitRequested());
    EXPECT_TRUE(game->Finished());
}

TEST_F(WindowedGameTest, ClosingTheWindowEndsTheRun) {
    game->Frame();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    game->Frame();
    EXPECT_TRUE(game->Finished());
}

TEST_F(WindowedGameTest, AClickAtTheButtonsPlaceInTheWindowClicksIt) {
    ASSERT_TRUE(RunUntilTitle());
    GameManager& manager = *session->run->scene.FindComponent<GameManager>();
    const glm::ivec2 drawable = window.DrawableSize();
    // The button's canvas position goes through the rectangle the game is drawing in now, turned
    // to run from the top as mouse positions do. The result is in drawable pixels, which match the
    // event's window coordinates as long as both sizes are equal.
    const glm::vec2 at =
        CanvasToWindow(session->run->ui.CanvasPositionOf(manager.StartButton->Object()),
                       PixelRectOf(game->CurrentViewport(), drawable.y), Canvas::kDesignSize);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.windowID = SDL_GetWindowID(window.Handle());
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
    // SDL copies an event as it is pushed, so the same struct serves for the release, at the same
    // spot with the same button.
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    game->Frame();
    game->Frame();
    EXPECT_EQ(GState::GetCurrentState(), State::PlayerSelect);
}

TEST_F(WindowedGameTest, AResizedWindowIsLetterboxedAgain) {
    game->Frame();
    EXPECT_EQ(game->CurrentViewport(), (Viewport{0, 0, 540, 960}));
    SDL_SetWindowSize(window.Handle(), 1000, 960);
    game->Frame();
    const glm::ivec2 drawable = window.DrawableSize();
    ASSERT_EQ(drawable, glm::ivec2(1000, 960));
    EXPECT_EQ(session->services.screen.width, 1000);
    EXPECT_EQ(session->services.screen.height, 960);
    // The height sets the scale: 960 high at the design's 1080 by 1920 gives 540 wide, leaving 460
    // columns, 230 on each side. As a share of the window that is 230 / 1000 = 0.23, the camera's
    // rect.x below.
    EXPECT_EQ(game->CurrentViewport(), (Viewport{230, 0, 540, 960}));
    const Camera* camera = session->run->scene.FindComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->rect.x, 0.23f, 1e-4f);
}

TEST_F(WindowedGameTest, TheWindowIsReportedInTheTrace) {
    bool seen = false;
    // Matched as raw text, so the order of the fields counts as well as their values. No frame has
    // run yet: the line must come from building the game or its Init.
    for (const std::string& line : trace)
        seen |= line.find("\"event\":\"window\",\"driver\":\"offscreen\",\"width\":540,"
                          "\"height\":960") != std::string::npos;
    EXPECT_TRUE(seen);
}

// The key letters in the pads' corners: on a phone's browser only once
// somebody types (a phone has no keys to show).
TEST_F(WindowedGameTest, PadKeyLettersShowWhereThereIsAKeyboard) {
    // Each link may be missing, and then the text is "(no label)". That differs from the empty
    // string, so a label that is absent cannot pass for one that is blank.
    const auto firstKeyText = [&] {
        GameManager& manager = *session->run->scene.FindComponent<GameManager>();
        GameObject* pad = manager.controllerPopups[0].Get();
        PlayerController* controller = pad ? pad->GetComponent<PlayerController>() : nullptr;
        Button* button = controller ? controller->PadButtons[0].Get() : nullptr;
        GameObject* label = button ? button->Object().FindChildByText("Text_key") : nullptr;
        Text* text = label ? label->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : std::string("(no label)");
    };
    session->services.device.SetKind(PlatformKind::Web);
    ASSERT_TRUE(RunUntilTitle());
    EXPECT_EQ(firstKeyText(), "");
    // M is not the letter expected on the pad, so the label cannot be just an echo of the key
    // typed.
    PushKey(SDL_SCANCODE_M);
    game->Frame();
    EXPECT_EQ(firstKeyText(), "Z");
}

// Minimised, or left for another window for more than a moment, the game in
// real time holds: no step, the sound paused; back, it goes on from the same
// step. A blink of lost focus does nothing.
TEST_F(WindowedGameTest, LeavingTheWindowPausesTheGameAndComingBackGoesOn) {
    // Destroyed before the new one is made; assigning alone would build the second game while the
    // first still existed.
    game.reset();
    game = std::make_unique<WindowedGame>(*session, window, WindowedSettings{});
    game->Init();
    ASSERT_TRUE(RunUntilTitle());
    const auto pushWindowEvent = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window.Handle());
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    // Runs frames against the real clock, so the number of frames varies by machine and the last
    // one may end a little late.
    const auto runFor = [&](double seconds) {
        const Uint64 end = SDL_GetPerformanceCounter() +
                           static_cast<Uint64>(seconds * SDL_GetPerformanceFrequency());
        while (SDL_GetPerformanceCounter() < end)
            game->Frame();
    };
    const auto pauses = [&] {
        std::vector<std::string> found;
        for (const std::string& line : trace)
            if (line.find("\"event\":\"pause\"") != std::string::npos)
                found.push_back(line);
        return found;
    };
    const FrameLoop& loop = session->run->loop;
    struct Case {
        const char* what;
        Uint8 leave;
        Uint8 back;
        const char* why;
    };
    const Case cases[] = {
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, "minimised"},
        {"another window in front", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
         "unfocused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case expects exactly two pause lines, so those of the case before must go.
        trace.clear();
        pushWindowEvent(c.leave);
        runFor(WindowActivity::kFocusGraceSeconds + 0.1);
        ASSERT_TRUE(game->Held());
        EXPECT_TRUE(session->services.audio.Paused());
        const std::uint64_t heldAt = loop.StepsRun();
        runFor(0.3);
        EXPECT_EQ(loop.StepsRun(), heldAt) << "no step while away";
        pushWindowEvent(c.back);
        // SDL may hand a pushed event over a frame later.
        for (int i = 0; i < 3 && game->Held(); ++i)
            game->Frame();
        EXPECT_FALSE(game->Held());
        EXPECT_FALSE(session->services.audio.Paused());
        game->Frame();
        // At the pace asked for below, about 25 steps a second, making up the 0.3 s held would add
        // some seven steps; at most one is allowed.
        EXPECT_LE(loop.StepsRun(), heldAt + 1) << "the time away is not made up";
        runFor(0.2);
        EXPECT_GT(loop.StepsRun(), heldAt + 5) << "the game goes on";
        const std::vector<std::string> said = pauses();
        ASSERT_EQ(said.size(), 2u);
        EXPECT_NE(said[0].find(std::string("\"paused\":true,\"why\":\"") + c.why + "\""),
                  std::string::npos)
            << said[0];
        EXPECT_NE(said[1].find("\"paused\":false"), std::string::npos) << said[1];
    }

    // Focus lost for a blink: nothing stops.
    trace.clear();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    runFor(WindowActivity::kFocusGraceSeconds / 3);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // With the third already spent, this reaches past the full grace time since the loss, so a
    // countdown that regained focus had not cancelled would show up as a pause.
    runFor(WindowActivity::kFocusGraceSeconds);
    EXPECT_FALSE(game->Held());
    EXPECT_TRUE(pauses().empty());
}

} // namespace
} // namespace bopple
