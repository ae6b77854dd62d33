// Keys, gamepad buttons and the mouse on the real match scene: a pad key
// presses its pad button as a finger would, the screen keys take the button
// a person would take, a click at a button's place in the window clicks it.
#include "app/GameInput.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/Canvas.h"
#include "platform/window/WindowViewport.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

using Kind = InputAction::Kind;

// The match scene with the window's input delivered at the start of each
// frame, as the windowed game does it.
struct WindowedWorld {
    explicit WindowedWorld(glm::ivec2 window = {540, 960}) {
        const PixelRect letterbox = LetterboxViewport(
            static_cast<float>(window.x), static_cast<float>(window.y), Canvas::kDesignSize);
        input.SetView(letterbox, window, window, Canvas::kDesignSize);
        w.beforeFrame = [this] {
            w.ui.Deliver(pointers);
            game.ApplyAll(actions);
        };
    }
    void Send(const SDL_Event& event) { input.Translate(event, pointers, actions); }
    void PressKey(SDL_Scancode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        Send(e);
        w.RunSteps(1);
    }
    void Act(InputAction action) {
        actions.push_back(action);
        w.RunSteps(1);
    }
    // A left click at a window position.
    void ClickWindow(glm::vec2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        Send(e);
        e.type = SDL_MOUSEBUTTONUP;
        Send(e);
        w.RunSteps(1);
    }
    glm::vec2 WindowPositionOf(GameObject& object, glm::ivec2 window) {
        return CanvasToWindow(w.ui.CanvasPositionOf(object),
                              LetterboxViewport(static_cast<float>(window.x),
                                                static_cast<float>(window.y), Canvas::kDesignSize),
                              Canvas::kDesignSize);
    }

    test::GameWorld w;
    SdlInput input;
    PointerQueue pointers;
    std::vector<InputAction> actions;
    AppSettings settings;
    GameInput game{w.scene, w.ui, settings};
};

TEST(GameInput, AMouseClickAtAButtonsWindowPositionClicksIt) {
    for (glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(1000, 960), glm::ivec2(540, 1400)}) {
        WindowedWorld world(window);
        world.w.RunUntilState(State::Title);
        world.w.RunSteps(5);
        const glm::vec2 at =
            world.WindowPositionOf(world.w.manager->SoloStartButton->Object(), window);
        // The same spot in a letterbox bar, or beside the button, does nothing.
        world.ClickWindow({at.x + 400.0f, at.y});
        EXPECT_EQ(GState::GetCurrentState(), State::Title) << window.x << "x" << window.y;
        world.ClickWindow(at);
        world.w.RunSteps(1);
        EXPECT_EQ(GState::GetCurrentState(), State::SoloPlayOpponentSelect)
            << window.x << "x" << window.y;
    }
}

TEST(GameInput, PlayerOnesSecondPadKeyReportsAPushWithThatButtonsScore) {
    WindowedWorld world;
    world.w.StartSoloMatch();
    world.w.RunSteps(3);
    const int score = world.w.Pad(0).GetScore(1);
    world.w.trace.clear();
    world.PressKey(SDL_SCANCODE_X);
    const std::vector<std::string> pushes = world.w.EventsOf("push");
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_NE(pushes[0].find("\"player\":1"), std::string::npos) << pushes[0];
    EXPECT_NE(pushes[0].find("\"score\":" + std::to_string(score) + "}"), std::string::npos)
        << pushes[0];
    // A gamepad's B is the same button.
    world.w.trace.clear();
    world.Act({Kind::PadButton, 0, 1});
    EXPECT_EQ(world.w.EventsOf("push").size(), 1u);
}

TEST(GameInput, ACoveredPadTakesNoKey) {
    WindowedWorld world;
    world.w.StartSoloMatch();
    world.w.RunSteps(3);
    world.w.Pad(0).SetInvalidPanel(true);
    world.w.trace.clear();
    world.PressKey(SDL_SCANCODE_Z);
    world.PressKey(SDL_SCANCODE_V);
    EXPECT_TRUE(world.w.EventsOf("push").empty());
}

TEST(GameInput, EscOnTheTitleQuitsAndElsewhereGoesBack) {
    WindowedWorld world;
    world.w.RunUntilState(State::Title);
    world.w.RunSteps(5);
    world.PressKey(SDL_SCANCODE_RETURN); // 1 PLAYER
    world.w.RunSteps(40);
    ASSERT_EQ(GState::GetCurrentState(), State::SoloPlayOpponentSelect);
    world.PressKey(SDL_SCANCODE_ESCAPE); // the popup's BACK
    world.w.RunSteps(2);
    EXPECT_EQ(GState::GetCurrentState(), State::Title);
    EXPECT_FALSE(world.game.QuitRequested());
    world.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(world.game.QuitRequested());
}

TEST(GameInput, TheScreenKeysTakeEachScreensButtons) {
    WindowedWorld world;
    GameManager& manager = *world.w.manager;
    world.w.RunUntilState(State::Title);
    world.w.RunSteps(5);
    EXPECT_EQ(world.game.MainButton(-1), &manager.SoloStartButton->Object());
    EXPECT_EQ(world.game.SecondButton(-1), &manager.StartButton->Object());
    EXPECT_EQ(world.game.BackButton(), nullptr);

    world.PressKey(SDL_SCANCODE_SPACE); // 2 PLAYERS
    world.w.RunSteps(60);               // the face popups swing in
    ASSERT_EQ(GState::GetCurrentState(), State::PlayerSelect);
    auto select = [&](int player) {
        return manager.playerSelectPopups[player]->GetComponent<PlayerSelect>();
    };
    // Player 2's gamepad Start confirms player 2's face; Enter the first one open.
    EXPECT_EQ(world.game.MainButton(1), &select(1)->SelectOkButton->Object());
    EXPECT_EQ(world.game.SecondButton(0), &select(0)->NextFaceButton->Object());
    world.Act({Kind::Main, 1, 0});
    EXPECT_TRUE(select(1)->IsFaceOk());
    EXPECT_FALSE(select(0)->IsFaceOk());
    EXPECT_EQ(world.game.MainButton(1), nullptr);
    world.PressKey(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(select(0)->IsFaceOk());
    world.w.RunSteps(2);
    EXPECT_EQ(GState::GetCurrentState(), State::PrePlay);
}

TEST(GameInput, MuteTogglesTheSettingAndReportsIt) {
    WindowedWorld world;
    world.w.RunSteps(3);
    world.PressKey(SDL_SCANCODE_M);
    EXPECT_TRUE(world.settings.muted);
    world.PressKey(SDL_SCANCODE_M);
    EXPECT_FALSE(world.settings.muted);
    const std::vector<std::string> mutes = world.w.EventsOf("mute");
    ASSERT_EQ(mutes.size(), 2u);
    EXPECT_NE(mutes[0].find("\"muted\":true"), std::string::npos);
    EXPECT_NE(mutes[1].find("\"muted\":false"), std::string::npos);
}

TEST(GameInput, PadButtonsWithAKeyLabelShowTheirKeys) {
    WindowedWorld world;
    world.w.StartVersusMatch();
    // Each pad button carries a key label.
    GameObject& button = world.w.Pad(1).PadButtons[2]->Object();
    Text& text = *button.FindChild("Text_key")->GetComponent<Text>();
    world.game.LabelPadKeys(world.input.keys);
    EXPECT_EQ(text.GetText(), "9");
    world.w.trace.clear();
    world.game.LabelPadKeys(world.input.keys); // unchanged: set once
    EXPECT_TRUE(world.w.EventsOf("text").empty());
}

} // namespace
} // namespace bopple
