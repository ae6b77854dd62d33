#pragma once
// What a key or a gamepad button asks of the game, before the game decides
// what that means on the screen it shows (which button is the main one).
#include <string_view>

namespace bopple {

struct InputAction {
    enum class Kind {
        PadButton,        // a player's pad button, pressed as a finger would
        Main,             // the screen's main button (Enter, a gamepad's Start)
        Second,           // the screen's other button (Space)
        Back,             // back, or quit on the title (Esc, a gamepad's Back)
        ToggleMute,       // M
        ToggleFullScreen, // F11
        Quit,             // the window was closed
        Scroll,           // the mouse wheel: `amount` canvas units, up is positive
        CopyReplay,       // R: the finished match's replay code to the clipboard
    };
    static constexpr int kAnyPlayer = -1;

    Kind kind = Kind::Main;
    // 0 or 1 for a pad button or a gamepad's player; kAnyPlayer for the keyboard's
    // screen keys.
    int player = kAnyPlayer;
    // PadButton: 0..3.
    int button = 0;
    // Scroll: how far the content moves up, and where the pointer is (canvas
    // units), so that the list under it scrolls.
    float amount = 0.0f;
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const InputAction&) const = default;
};

std::string_view KindName(InputAction::Kind kind);

} // namespace bopple
