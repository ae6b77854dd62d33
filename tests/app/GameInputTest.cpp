// Keys, gamepad buttons and the mouse on the real match scene: a pad key
// presses its pad button as a finger would, the screen keys take the button
// a person would take, a click at a button's place in the window clicks it.
#include "app/GameInput.h"
#include "app/AutoPlayer.h"
#include "platform/ads/AdsSdk.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/window/WindowViewport.h"
#include "social/AdsManager.h"
#include "social/InformationPopup.h"
#include "social/SocialTestSupport.h"
#include "support/GameWorld.h"
#include "support/VirtualGamepads.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace bopple {
namespace {

using Kind = InputAction::Kind;

// The match scene with the window's input delivered at the start of each
// frame, as the windowed game does it.
struct WindowedWorld {
    // Window, view and world meet here: the letterbox is worked out from the same window size and
    // design size that WindowPositionOf uses later, so a point computed there lands where SdlInput
    // expects it. The frame callback captures this, so the object has to stay where it was built;
    // a copy would carry a callback that still points at the first one.
    explicit WindowedWorld(glm::ivec2 window = {540, 960}, AdsMode ads = AdsMode::Off)
        : w(1, "en", ads) {
        const PixelRect letterbox = LetterboxViewport(
            static_cast<float>(window.x), static_cast<float>(window.y), Canvas::kDesignSize);
        input.SetView(letterbox, window, window, Canvas::kDesignSize);
        // Runs at the start of a frame, so whatever Send or Act queued between frames takes effect
        // in the next RunSteps. Pointer events go to the UI before the key and pad actions of the
        // same frame.
        w.beforeFrame = [this] {
            w.ui.Deliver(pointers);
            game.ApplyAll(actions);
        };
    }
    // Translating just fills the two queues; the game sees nothing until a frame runs. Several
    // events sent in a row therefore arrive together in one frame.
    void Send(const SDL_Event& event) { input.Translate(event, pointers, actions); }
    // Sends a key-down alone, with no key-up after it. Zeroing the event leaves its repeat field
    // at 0, so it reads as a fresh press and not as a key held down. The one step is what delivers
    // it.
    void PressKey(SDL_Scancode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        Send(e);
        w.RunSteps(1);
    }
    // Skips SdlInput and queues the finished action itself, which lets a test act for a gamepad
    // without a device being plugged in.
    void Act(InputAction action) {
        actions.push_back(action);
        w.RunSteps(1);
    }
    // A left click at a window position.
    void ClickWindow(glm::vec2 at) {
        // Press and release go out at the same whole pixel and before any step, so both reach the
        // UI in one frame and count as a click there, not as a drag.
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
    // The window passed in has to be the one the world was built with. With another size the
    // letterbox here would differ from the one in SdlInput's view, and the returned point would
    // miss the object.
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
    // Has to stay below w and settings: members are built in the order they are declared, and this
    // one takes references into both.
    GameInput game{w.scene, w.ui, settings};
};

TEST(GameInput, AMouseClickAtAButtonsWindowPositionClicksIt) {
    // The width is about 0.56, 1.04 and 0.39 of the height, so at most one of the three can match
    // the shape of the design. The others have bars, and a conversion that forgot the bars' offset
    // would miss the button.
    for (glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(1000, 960), glm::ivec2(540, 1400)}) {
        WindowedWorld world(window);
        world.w.RunUntilState(State::Title);
        world.w.RunSteps(5);
        const glm::vec2 at =
            world.WindowPositionOf(world.w.manager->SoloStartButton->Object(), window);
        // The same spot in a letterbox bar, or beside the button, does nothing.
        world.ClickWindow({at.x + 400.0f, at.y});
        // The miss comes first, while the title is still up. Had it reached the button, the state
        // would have changed here already, so the change after the second click can be put down to
        // that click.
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
    // Read before the key is pressed, since the event has to carry the number the button showed at
    // that moment. Pad(0) and index 1 count from zero, while the trace calls the same player 1.
    const int score = world.w.Pad(0).GetScore(1);
    world.w.trace.clear();
    world.PressKey(SDL_SCANCODE_X);
    const std::vector<std::string> pushes = world.w.EventsOf("push");
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_NE(pushes[0].find("\"player\":1"), std::string::npos) << pushes[0];
    // The closing brace pins the end of the number: without it a score of 1 would also be found in
    // a reported 12.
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
    // Covers the pad of the player whose keys are pressed below. The match itself goes on, so the
    // cover is what has to hold the pushes back.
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
    // The first Esc must do one thing, not two: it presses BACK and leaves the quit flag alone,
    // even though it ends on the title, where the next Esc sets that flag.
    EXPECT_FALSE(world.game.QuitRequested());
    world.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(world.game.QuitRequested());
}

TEST(GameInput, TheScreenKeysTakeEachScreensButtons) {
    WindowedWorld world;
    GameManager& manager = *world.w.manager;
    world.w.RunUntilState(State::Title);
    world.w.RunSteps(5);
    // A player of 0 or 1 asks for that player's gamepad; -1 names no player, as for the keyboard.
    // The title has no back button, which leaves Esc free to mean quit there.
    EXPECT_EQ(world.game.MainButton(-1), &manager.SoloStartButton->Object());
    EXPECT_EQ(world.game.SecondButton(-1), &manager.StartButton->Object());
    EXPECT_EQ(world.game.BackButton(), nullptr);

    world.PressKey(SDL_SCANCODE_SPACE); // 2 PLAYERS
    world.w.RunSteps(60);               // the face popups swing in
    ASSERT_EQ(GState::GetCurrentState(), State::PlayerSelect);
    // Counts players from zero, so select(1) is player 2.
    auto select = [&](int player) {
        return manager.playerSelectPopups[player]->GetComponent<PlayerSelect>();
    };
    // Player 2's gamepad Start confirms player 2's face; Enter the first one open.
    EXPECT_EQ(world.game.MainButton(1), &select(1)->SelectOkButton->Object());
    EXPECT_EQ(world.game.SecondButton(0), &select(0)->NextFaceButton->Object());
    world.Act({Kind::Main, 1, 0});
    EXPECT_TRUE(select(1)->IsFaceOk());
    EXPECT_FALSE(select(0)->IsFaceOk());
    // Once a face is confirmed its player has no main button left, so a second Start from player 2
    // cannot confirm player 1's face in their place.
    EXPECT_EQ(world.game.MainButton(1), nullptr);
    world.PressKey(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(select(0)->IsFaceOk());
    world.w.RunSteps(2);
    EXPECT_EQ(GState::GetCurrentState(), State::PrePlay);
}

// Two of SDL's virtual controllers, plugged into the window's input.
struct TwoGamepads {
    // Starts SDL and the gamepad input first, then plugs in the controllers. A failure is kept in
    // ok, not thrown, and the test has to check it before pressing anything.
    explicit TwoGamepads(WindowedWorld& world) : world(world) {
        // SDL reads this hint while the video subsystem starts, so it has to be set before the
        // call below. The offscreen driver lets the test run without a display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) == 0 &&
             world.input.gamepads.Start(why);
        // Pumping inside the loop lets the input take in the first controller before the second
        // exists. That keeps ids[0] with the first player and ids[1] with the second, which Press
        // relies on.
        for (SDL_JoystickID& id : ids) {
            id = test::PlugVirtualGamepad();
            ok = ok && id >= 0;
            Pump();
        }
    }
    // Tears down in reverse: the removals are pumped through while the gamepad input still runs,
    // then it stops, and SDL's subsystems go last. It uses world, so this object has to be
    // declared after the world and thus be destroyed before it.
    ~TwoGamepads() {
        for (SDL_JoystickID id : ids)
            test::UnplugVirtualGamepad(id);
        Pump();
        world.input.gamepads.Stop();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    }
    // SDL turns a virtual controller's changed state into events when it is updated; the loop then
    // empties the queue into the world's input. No frame runs here.
    void Pump() {
        SDL_GameControllerUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            world.Send(event);
    }
    // Player `player`'s controller: `button` pressed and let go, then a step.
    void Press(int player, SDL_GameControllerButton button) {
        const SDL_JoystickID id = ids[static_cast<std::size_t>(player)];
        // The pump between the two changes matters. If the button went down and up before SDL
        // looked, it would find the state it already knew and report no press at all.
        test::SetVirtualGamepadButton(id, button, true);
        Pump();
        test::SetVirtualGamepadButton(id, button, false);
        Pump();
        world.w.RunSteps(1);
    }

    WindowedWorld& world;
    std::array<SDL_JoystickID, 2> ids{};
    bool ok = false;
    std::string why;
};

TEST(GameInput, TwoPeoplePlayAMatchWithGamepadsFromTheTitleBackToTheTitle) {
    WindowedWorld world;
    TwoGamepads pads(world);
    ASSERT_TRUE(pads.ok) << pads.why << SDL_GetError();
    GameManager& manager = *world.w.manager;
    ASSERT_TRUE(world.w.RunUntilState(State::Title));
    world.w.RunSteps(5);
    pads.Press(0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); // 2 PLAYERS
    world.w.RunSteps(60);
    ASSERT_EQ(GState::GetCurrentState(), State::PlayerSelect);
    world.w.trace.clear();
    pads.Press(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT); // player 2 looks at the next face
    EXPECT_EQ(world.w.EventsOf("sound").size(), 1u) << "the next face's click";
    pads.Press(0, SDL_CONTROLLER_BUTTON_START);
    pads.Press(1, SDL_CONTROLLER_BUTTON_START);
    world.w.RunSteps(2);
    ASSERT_EQ(GState::GetCurrentState(), State::PrePlay);
    ASSERT_TRUE(world.w.RunUntilState(State::Play));

    // Each takes the OK button the pad shows, with A, B, X or Y.
    const SDL_GameControllerButton faces[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                              SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
    // Drops the pushes and sounds of the menus, so the count after the loop covers this match
    // alone.
    world.w.trace.clear();
    // Even turns are player 1's and odd ones player 2's. The button whose score is 1 is the OK
    // button, and its index picks the gamepad button from faces. If none shows 1, the turn passes
    // with two steps. The cap of 600 turns ends the loop even if the match never does.
    for (int turn = 0; turn < 600 && GState::GetCurrentState() == State::Play; ++turn) {
        const int player = turn % 2;
        for (int b = 0; b < 4; ++b)
            if (world.w.Pad(player).GetScore(b) == 1) {
                pads.Press(player, faces[b]);
                break;
            }
        world.w.RunSteps(2);
    }
    // Counts just the pushes that scored exactly 1. The trace numbers players from 1, so
    // "player":1 goes to correct[0] and any other push to correct[1].
    int correct[2] = {0, 0};
    for (const std::string& push : world.w.EventsOf("push"))
        if (push.find("\"score\":1}") != std::string::npos)
            ++correct[push.find("\"player\":1") != std::string::npos ? 0 : 1];
    EXPECT_GT(correct[0], 10);
    EXPECT_GT(correct[1], 10);
    // Tells the two ways out of the loop apart: the match was decided, or the 600 turns ran out
    // with play still going on.
    ASSERT_NE(GState::GetCurrentState(), State::Play) << "a meter fills";

    // The result's TITLE with Start, once it shows; the advertisement closes
    // by itself here, then the title.
    ASSERT_TRUE(world.w.RunUntilState(State::GameOver));
    // Start needs a button to take, and TITLE counts only when it and its parents are active. The
    // wait gives up after 900 steps; the further steps let the result settle before the press.
    for (int i = 0; i < 900 && !manager.GoToTitleButton->Object().ActiveInHierarchy(); ++i)
        world.w.RunSteps(1);
    world.w.RunSteps(60);
    pads.Press(1, SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(world.w.RunUntilState(State::Title, 600));
}

TEST(GameInput, MuteTogglesTheSettingAndReportsIt) {
    WindowedWorld world;
    world.w.RunSteps(3);
    world.PressKey(SDL_SCANCODE_M);
    EXPECT_TRUE(world.settings.muted);
    world.PressKey(SDL_SCANCODE_M);
    EXPECT_FALSE(world.settings.muted);
    // The events come in the order of the presses, and each carries the new setting: true for the
    // first press, which mutes, and false for the second.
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
    Text& text = *button.FindChildByText("Text_key")->GetComponent<Text>();
    // The labels come from the same bindings that SdlInput translates with, so a label names the
    // key that really presses that button.
    world.game.LabelPadKeys(world.input.keys);
    EXPECT_EQ(text.GetText(), "9");
    // Emptied after the first labelling, so a text event found below could only come from the
    // second call.
    world.w.trace.clear();
    world.game.LabelPadKeys(world.input.keys); // unchanged: set once
    EXPECT_TRUE(world.w.EventsOf("text").empty());
}

} // namespace
} // namespace bopple

namespace bopple {
namespace {

// Looks the popup up afresh at each call and gives null once it is gone. After closing it, ask
// again here; a pointer kept from before may no longer be valid.
GameObject* InformationShown(test::GameWorld& w) {
    InformationPopup* info = w.scene.FindComponent<InformationPopup>();
    return info ? &info->Object() : nullptr;
}

TEST(GameInput, OnTheTitleEscClosesTheInformationPopupAndTheWheelScrollsIt) {
    const test::GivenLinks links; // a body long enough to scroll
    WindowedWorld world;
    world.w.RunUntilState(State::Title);
    world.w.RunSteps(5);
    ASSERT_TRUE(world.w.ClickPath("SnsButtons/Button_info"));
    world.w.RunSeconds(0.6);
    ASSERT_NE(InformationShown(world.w), nullptr);
    ScrollRect* list = InformationShown(world.w)
                           ->FindChildByText("Image_base/Scroll View_select_base")
                           ->GetComponent<ScrollRect>();
    ASSERT_NE(list, nullptr);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2; // turned toward the person: further down the list
    // No mouse move was sent in this test, so the open popup's body has to take the wheel without
    // being told where the pointer is.
    world.Send(wheel);
    world.w.RunSteps(1);
    // A negative wheel value moves the offset up. Two notches must pass 100 here, as one notch
    // must pass 50 in the next test.
    EXPECT_GT(list->ScrollOffset(), 100.0f);
    world.PressKey(SDL_SCANCODE_ESCAPE);
    world.w.RunSeconds(0.6);
    EXPECT_EQ(InformationShown(world.w), nullptr) << "Esc closes the popup";
    EXPECT_FALSE(world.game.QuitRequested()) << "and does not quit";
    world.PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(world.game.QuitRequested());
}

// The wheel scrolls what is under the pointer: the list of games inside the
// popup's body, or the body; Enter closes the popup as Esc does.
TEST(GameInput, TheWheelScrollsTheListUnderThePointerAndEnterClosesThePopup) {
    const test::GivenLinks links;
    const glm::ivec2 window{540, 960};
    WindowedWorld world(window);
    world.w.RunUntilState(State::Title);
    world.w.RunSteps(5);
    ASSERT_TRUE(world.w.ClickPath("SnsButtons/Button_info"));
    world.w.RunSeconds(0.6);
    GameObject* popup = InformationShown(world.w);
    ASSERT_NE(popup, nullptr);
    ScrollRect* body =
        popup->FindChildByText("Image_base/Scroll View_select_base")->GetComponent<ScrollRect>();
    // This list lies inside the body's own content, so a pointer over one of its games is over
    // both scroll areas, and the inner one has to win.
    GameObject* listObject = popup->FindChildByText(
        "Image_base/Scroll View_select_base/Viewport/Content/Image_body/Scroll View");
    ScrollRect* list = listObject->GetComponent<ScrollRect>();
    // The move goes first because it tells the input where the pointer is; the wheel event sent
    // here sets no position. Both are queued before the single step, so they act in the same
    // frame.
    auto wheelAt = [&](GameObject& over) {
        const glm::vec2 at = world.WindowPositionOf(over, window);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = static_cast<int>(at.x);
        move.motion.y = static_cast<int>(at.y);
        world.Send(move);
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = -1;
        world.Send(wheel);
        world.w.RunSteps(1);
    };
    GameObject* secondGame =
        listObject->FindChildByText("Viewport/Content/Image_games/Button_game (1)");
    wheelAt(*secondGame);
    EXPECT_GT(list->ScrollOffset(), 50.0f) << "the list under the pointer";
    EXPECT_EQ(body->ScrollOffset(), 0.0f) << "not the body around it";
    // Kept so that the second turn of the wheel can be shown to leave the list exactly where it
    // was.
    const float listOffset = list->ScrollOffset();
    wheelAt(*popup->FindChildByText(
        "Image_base/Scroll View_select_base/Viewport/Content/Image_body/Text_thanks"));
    EXPECT_GT(body->ScrollOffset(), 50.0f) << "the body, over its text";
    EXPECT_EQ(list->ScrollOffset(), listOffset);

    // On the bare title Enter presses 1 PLAYER and leaves for the opponent choice. Staying on the
    // title shows that the popup used the key up.
    world.PressKey(SDL_SCANCODE_RETURN);
    world.w.RunSeconds(0.6);
    EXPECT_EQ(InformationShown(world.w), nullptr) << "Enter closes the popup";
    EXPECT_EQ(GState::GetCurrentState(), State::Title) << "and reaches nothing behind it";
}

// The house advertisement, waiting for its close button as in a window:
// Esc, Enter and a gamepad's Back and Start each close it.
TEST(GameInput, EscEnterBackAndStartCloseTheHouseAdvertisement) {
    WindowedWorld world({540, 960}, AdsMode::Fill);
    // With the automatic close turned off, an advertisement that disappears below was closed by
    // the action under test.
    world.w.services.ads.autoCloseSeconds = AdsSdk::kNever;
    world.w.RunUntilState(State::Title);
    AdsManager* ads = world.w.scene.FindComponent<AdsManager>();
    ASSERT_NE(ads, nullptr);
    // The first two name no player and stand for Esc and Enter; the others are player 1's Back and
    // player 2's Start.
    const std::array<InputAction, 4> closers{
        {{Kind::Back}, {Kind::Main}, {Kind::Back, 0, 0}, {Kind::Main, 1, 0}}};
    for (const InputAction& closer : closers) {
        world.w.RunSeconds(2.0); // loaded again
        ads->ShowInterstitial();
        world.w.RunSteps(3);
        ASSERT_TRUE(world.w.services.ads.IsInterstitialShowing());
        world.Act(closer);
        world.w.RunSteps(3);
        EXPECT_FALSE(world.w.services.ads.IsInterstitialShowing())
            << KindName(closer.kind) << " of player " << closer.player;
        // With no advertisement up, Main would start a solo game and Back would ask to quit.
        // Neither may happen, so the advertisement has to keep the action from the screen behind
        // it.
        EXPECT_EQ(GState::GetCurrentState(), State::Title) << "the title behind it is untouched";
        EXPECT_FALSE(world.game.QuitRequested());
    }
}

// The built-in player in a window closes the advertisement after a look,
// as a person would, so that the game's sound comes back.
TEST(GameInput, TheBuiltInPlayerClosesTheHouseAdvertisementInAWindow) {
    test::GameWorld w(1, "en", AdsMode::Fill);
    w.services.ads.autoCloseSeconds = AdsSdk::kNever;
    AutoPlayer player(AutoPlayer::Mode::Versus, w.scene, w.ui, w.loop, 1);
    // The built-in player makes its own input, so no SDL events or WindowedWorld are needed. The
    // callback refers to player, which is destroyed before w, so w must not run once this scope
    // ends.
    w.beforeFrame = [&] {
        player.Deliver();
    };
    bool seen = false;
    // Stops at the first advertisement, at the end of the player's run or after 40000 steps. The
    // flag keeps a run that never showed one from passing unnoticed.
    for (int i = 0; i < 40000 && !player.Finished(); ++i) {
        w.RunSteps(1);
        if (w.services.ads.IsInterstitialShowing()) {
            seen = true;
            w.RunSeconds(4.0);
            EXPECT_FALSE(w.services.ads.IsInterstitialShowing()) << "still up after 4 s";
            break;
        }
    }
    EXPECT_TRUE(seen) << "no advertisement came up";
}

} // namespace
} // namespace bopple
