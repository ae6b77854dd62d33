/*
 * Looks up what a pressed key does: the pad table, which can be changed, is searched first, then a
 * fixed list of screen keys. A pad button bound to a screen key therefore hides that key's screen
 * action. The pad labels are read from the same table, so a new binding changes lookup and label
 * together.
 */
#include "platform/input/KeyBindings.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

namespace bopple {

std::string_view KindName(InputAction::Kind kind) {
    switch (kind) {
    case InputAction::Kind::PadButton: return "pad";
    case InputAction::Kind::Main: return "main";
    case InputAction::Kind::Second: return "second";
    case InputAction::Kind::Back: return "back";
    case InputAction::Kind::ToggleMute: return "mute";
    case InputAction::Kind::ToggleFullScreen: return "fullscreen";
    case InputAction::Kind::Quit: return "quit";
    case InputAction::Kind::Scroll: return "scroll";
    case InputAction::Kind::CopyReplay: return "copy_replay";
    }
    // Reached only by a value outside the enumerators; with no default in the switch, a compiler
    // can warn when a new kind has no name.
    return "unknown";
}

KeyBindings::PadKeys KeyBindings::DefaultPads() {
    return {{
        {SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V},
        {SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0},
    }};
}

std::optional<InputAction> KeyBindings::ActionFor(Scancode key) const {
    using Kind = InputAction::Kind;
    // The first match wins, so a key bound twice acts for the lower player, then the lower button.
    // With the default pads the 9 key gives player 1, button 2.
    for (int player = 0; player < kPlayers; ++player)
        for (int button = 0; button < kPadButtons; ++button)
            if (pads[static_cast<std::size_t>(player)][static_cast<std::size_t>(button)] == key)
                return InputAction{Kind::PadButton, player, button};
    switch (key) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return InputAction{Kind::Main};
    case SDL_SCANCODE_SPACE: return InputAction{Kind::Second};
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return InputAction{Kind::Back};
    case SDL_SCANCODE_M: return InputAction{Kind::ToggleMute};
    case SDL_SCANCODE_F11: return InputAction{Kind::ToggleFullScreen};
    case SDL_SCANCODE_R: return InputAction{Kind::CopyReplay};
    default: return std::nullopt;
    }
}

std::string KeyBindings::PadKeyName(int player, int button) const {
    if (player < 0 || player >= kPlayers || button < 0 || button >= kPadButtons)
        return {};
    const auto key = static_cast<SDL_Scancode>(
        pads[static_cast<std::size_t>(player)][static_cast<std::size_t>(button)]);
    // Goes from the key's place to the layout's key: on a German layout the Z place is labelled Y.
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(key));
    if (name && *name)
        return name;
    // Where the layout has no name for the key, the name of its place serves instead.
    const char* fallback = SDL_GetScancodeName(key);
    return fallback ? fallback : "";
}

} // namespace bopple
