#pragma once
// The keyboard's bindings on the desktop: player 1's four pad buttons on
// Z X C V, player 2's on 7 8 9 0 of the top row; Enter is the screen's main
// button, Space its other one, Esc is back, M mutes and F11 turns full screen
// on and off. Keys are matched by their place on the keyboard (scancodes), so
// the pads sit in the same spot on any layout; their labels use the layout's
// own key names.
#include "platform/input/InputAction.h"

#include <SDL_scancode.h>

#include <array>
#include <optional>
#include <string>

namespace bopple {

struct KeyBindings {
    static constexpr int kPlayers = 2;
    static constexpr int kPadButtons = 4;

    std::array<std::array<SDL_Scancode, kPadButtons>, kPlayers> pads{{
        {SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V},
        {SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0},
    }};

    // The action of a key going down, if it has one.
    std::optional<InputAction> ActionFor(SDL_Scancode key) const;
    // The name of the key of a pad button as the keyboard layout shows it
    // ("Z", "7"); empty for a button out of range.
    std::string PadKeyName(int player, int button) const;
};

} // namespace bopple
