#pragma once
// The keyboard's bindings on the desktop: player 1's four pad buttons on
// Z X C V, player 2's on 7 8 9 0 of the top row; Enter is the screen's main
// button, Space its other one, Esc is back, M mutes and F11 turns full screen
// on and off. Keys are matched by their place on the keyboard (scancodes), so
// the pads sit in the same spot on any layout; their labels use the layout's
// own key names.
#include "platform/input/InputAction.h"

#include <array>
#include <optional>
#include <string>

namespace bopple {

struct KeyBindings {
    static constexpr int kPlayers = 2;
    static constexpr int kPadButtons = 4;
    // A key's place on the keyboard: SDL's scancode.
    using Scancode = int;
    using PadKeys = std::array<std::array<Scancode, kPadButtons>, kPlayers>;

    // Z X C V and 7 8 9 0.
    static PadKeys DefaultPads();

    PadKeys pads = DefaultPads();

    // The action of a key going down, if it has one.
    std::optional<InputAction> ActionFor(Scancode key) const;
    // The name of the key of a pad button as the keyboard layout shows it
    // ("Z", "7"); empty for a button out of range.
    std::string PadKeyName(int player, int button) const;
};

} // namespace bopple
