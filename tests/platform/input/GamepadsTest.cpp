// Gamepads plugged in and out (SDL's virtual controllers): the first is
// player 1's, the next player 2's, a freed place goes to one waiting, and
// buttons reach the player whose controller it is.
#include "platform/input/Gamepads.h"
#include "support/VirtualGamepads.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace bopple {
namespace {

// Runs Gamepads against SDL's own event queue: the helpers change a virtual controller, then pump,
// so a test can check places and actions as soon as a helper returns. Actions pile up in one list
// across calls until a test clears it.
class GamepadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this hint when the video subsystem starts, so it has to be set first; the
        // offscreen driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        std::string why;
        ASSERT_TRUE(pads.Start(why)) << why;
    }
    void TearDown() override {
        // Takes SetUp apart in reverse, so the pads stop while SDL's subsystems are still running.
        pads.Stop();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    }
    // Plugs in a controller; returns its joystick instance.
    SDL_JoystickID Plug() {
        const SDL_JoystickID instance = test::PlugVirtualGamepad();
        // An ASSERT would not compile here, as gtest's fatal checks need a function returning
        // void.
        EXPECT_GE(instance, 0) << SDL_GetError();
        Pump();
        return instance;
    }
    void Unplug(SDL_JoystickID instance) {
        test::UnplugVirtualGamepad(instance);
        Pump();
    }
    void Press(SDL_JoystickID instance, SDL_GameControllerButton button) {
        ASSERT_NE(SDL_JoystickFromInstanceID(instance), nullptr);
        test::SetVirtualGamepadButton(instance, button, true);
        // The press needs its own update: set and cleared between two updates, the button would
        // never seem to have changed.
        Pump();
        test::SetVirtualGamepadButton(instance, button, false);
        Pump();
    }
    void Pump() {
        // The update turns the virtual controllers' state into queued events, and the loop then
        // empties the queue.
        SDL_GameControllerUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            pads.Handle(event, actions);
    }

    Gamepads pads;
    std::vector<InputAction> actions;
};

TEST_F(GamepadsTest, PlacesGoInTheOrderOfPluggingAndAFreedOneIsTakenAgain) {
    const SDL_JoystickID first = Plug();
    const SDL_JoystickID second = Plug();
    const SDL_JoystickID third = Plug(); // waits: two players at most
    EXPECT_EQ(pads.PlayerOf(first), 0);
    EXPECT_EQ(pads.PlayerOf(second), 1);
    EXPECT_EQ(pads.PlayerOf(third), -1);

    // Place 0 goes to the waiting third controller at once, while the second keeps place 1 instead
    // of moving up.
    Unplug(first);
    EXPECT_EQ(pads.PlayerOf(third), 0);
    EXPECT_EQ(pads.PlayerOf(second), 1);
    Unplug(second);
    EXPECT_FALSE(pads.IsConnected(1));
    // Nobody is waiting now, so place 1 stayed empty until this controller came.
    const SDL_JoystickID fourth = Plug();
    EXPECT_EQ(pads.PlayerOf(fourth), 1);
    Unplug(third);
    Unplug(fourth);
    EXPECT_FALSE(pads.IsConnected(0));
    EXPECT_FALSE(pads.IsConnected(1));
}

TEST_F(GamepadsTest, ButtonsReachThePlayerWhoseControllerItIs) {
    const SDL_JoystickID first = Plug();
    const SDL_JoystickID second = Plug();
    // Leaves out anything added while plugging in, as the whole list is compared below.
    actions.clear();
    Press(second, SDL_CONTROLLER_BUTTON_B);
    Press(first, SDL_CONTROLLER_BUTTON_Y);
    Press(first, SDL_CONTROLLER_BUTTON_START);
    Press(second, SDL_CONTROLLER_BUTTON_BACK);
    Press(second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Press(first, SDL_CONTROLLER_BUTTON_LEFTSTICK); // nothing
    using Kind = InputAction::Kind;
    // Six presses give five actions: the left stick adds none, and neither does letting go of a
    // button. The second controller's B, for example, is player 1, button 1.
    const std::vector<InputAction> expected = {{Kind::PadButton, 1, 1},
                                               {Kind::PadButton, 0, 3},
                                               {Kind::Main, 0, 0},
                                               {Kind::Back, 1, 0},
                                               {Kind::Second, 1, 0}};
    EXPECT_EQ(actions, expected);
    Unplug(first);
    Unplug(second);
}

} // namespace
} // namespace bopple
