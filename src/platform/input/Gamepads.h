#pragma once
// Up to two SDL game controllers, one for each player: the first connected
// is player 1's, the next player 2's; one that is unplugged frees its place,
// and a third one waiting takes it. Face buttons A B X Y press that player's
// pad buttons 1 to 4, Start is the screen's main button and Back is back.
#include "platform/input/InputAction.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <string>
#include <vector>

namespace bopple {

class Gamepads {
public:
    static constexpr int kPlayers = 2;

    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game controller subsystem. False, with the reason, where
    // it cannot start: the game then goes on without gamepads.
    bool Start(std::string& why);
    void Stop();

    // Takes the gamepad events (connections and buttons); false for any other.
    bool Handle(const SDL_Event& event, std::vector<InputAction>& actions);

    // The player (0 or 1) a controller's joystick instance plays for, or -1.
    int PlayerOf(SDL_JoystickID instance) const;
    bool IsConnected(int player) const;
    // Rumbles the player's gamepad (0 or 1) for so long, where it can; false
    // where there is none or it cannot rumble.
    bool Rumble(int player, int milliseconds);
    // The action of a controller button for a player, if it has one.
    static bool ActionForButton(int player, Uint8 button, InputAction& action);

private:
    // Opens controllers that are connected but not yet playing, while a place is free.
    void FillFreePlaces();
    bool IsOpen(SDL_JoystickID instance) const;

    std::array<SDL_GameController*, kPlayers> players_{};
    bool started_ = false;
};

} // namespace bopple
