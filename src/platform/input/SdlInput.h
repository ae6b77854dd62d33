#pragma once
// Turns the window's SDL events into the game's input: the mouse's left
// button is pointer 0, each finger on a touch screen its own pointer from 1
// up, all in canvas units through the letterboxed viewport; keys and gamepad
// buttons become actions (see KeyBindings and Gamepads) for the game to apply.
#include "platform/input/Gamepads.h"
#include "platform/input/InputAction.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/PointerEvent.h"

#include <SDL_events.h>

#include <glm/glm.hpp>
#include <vector>

namespace bopple {

class SdlInput {
public:
    static constexpr int kMousePointerId = 0;
    static constexpr int kFirstFingerPointerId = 1;
    // Fingers take ids below this one (see PointerEvent.h).
    static constexpr int kFingerPointerLimit = ::bopple::kFingerPointerLimit;

    // Where the canvas is: the viewport in drawable pixels (y down), the
    // window's size in its own coordinates and its drawable size in pixels.
    void SetView(const PixelRect& viewport, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                 glm::vec2 designSize);

    // Takes one event: pointer events go to `pointers`, key and gamepad
    // presses to `actions`. False for an event that is none of input's.
    bool Translate(const SDL_Event& event, PointerQueue& pointers,
                   std::vector<InputAction>& actions);

    // A window position (its own coordinates) in canvas units.
    glm::vec2 WindowToCanvasUnits(glm::vec2 windowPoint) const;
    // A touch position (0..1 across the window) in canvas units.
    glm::vec2 TouchToCanvasUnits(glm::vec2 normalized) const;

    std::size_t FingersDown() const { return fingers_.size(); }

    KeyBindings keys;
    Gamepads gamepads;

private:
    struct Finger {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        int pointerId = 0;
    };
    // The pointer id of a finger that is down, or -1.
    int FingerPointer(SDL_TouchID touch, SDL_FingerID finger) const;
    int FreeFingerPointer() const;
    void ReleaseFinger(int pointerId);
    // Lets go of every pointer without a click (the window lost the focus).
    void CancelAll(PointerQueue& pointers);

    PixelRect viewport_;
    glm::ivec2 windowSize_{0};
    glm::ivec2 drawableSize_{0};
    glm::vec2 designSize_{1080.0f, 1920.0f};
    bool mouseDown_ = false;
    glm::vec2 mouseAt_{0.0f}; // canvas units, for the wheel
    std::vector<Finger> fingers_;
};

} // namespace bopple
