#pragma once
// The window's input, read once a frame: the mouse, the fingers, the keys
// and up to two gamepads, turned into pointer events in canvas units and the
// game's actions. What reads the window's events stays inside the engine.
#include "platform/input/InputAction.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/PointerEvent.h"
#include "platform/window/WindowActivity.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace bopple {

class SdlInput;

class WindowInput {
public:
    WindowInput();
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // Starts the gamepads; false, with the reason, where there are none to have.
    bool StartGamepads(std::string& why);

    // Where the canvas is: the viewport in drawable pixels (y down), the
    // window's size in its own coordinates and its drawable size in pixels.
    void SetView(const PixelRect& viewport, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                 glm::vec2 designSize);

    // Reads every event the window has: pointer events go to `pointers`,
    // key and gamepad presses (and the window's close) to `actions`.
    // Returns whether a key went down.
    bool Pump(PointerQueue& pointers, std::vector<InputAction>& actions);

    const KeyBindings& Keys() const;
    // Rumbles player's (0 or 1) gamepad for so long where it can (Gamepads.h).
    bool Rumble(int player, int milliseconds);

    // Whether the player has left the window (WindowActivity.h), as its
    // events have said so far: "minimised", "hidden", "unfocused", or empty.
    std::string AwayReason() const;
    // Whether the window was uncovered (its picture wants drawing again)
    // since the last call.
    bool TakeExposed();
    // Sleeps until the window has an event, or for `seconds` at most.
    void WaitForEvents(double seconds);
    // The translation itself, for the tests that feed it events.
    SdlInput& Translation() { return *input_; }

private:
    std::unique_ptr<SdlInput> input_;
    WindowActivity activity_;
    bool exposed_ = false;
};

} // namespace bopple
