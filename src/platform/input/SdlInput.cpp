/*
 * Translates one SDL event at a time, placing positions by the view last given to SetView. The
 * held mouse button and fingers are remembered between events, so that moves and ups are passed on
 * only for a pointer whose down was taken, and a lost focus can cancel whatever is held. Events
 * the switch has no case for go to the gamepads, whose answer becomes the result.
 */
#include "platform/input/SdlInput.h"

#include "platform/window/WindowViewport.h"

#include <SDL_touch.h>

#include <algorithm>

namespace bopple {

void SdlInput::SetView(const PixelRect& viewport, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                       glm::vec2 designSize) {
    viewport_ = viewport;
    windowSize_ = windowSize;
    drawableSize_ = drawableSize;
    designSize_ = designSize;
}

// The viewport is in drawable pixels, which can be finer than window coordinates on a high-density
// display, so the point is converted to those first.
glm::vec2 SdlInput::WindowToCanvasUnits(glm::vec2 windowPoint) const {
    return WindowToCanvas(WindowToDrawable(windowPoint, windowSize_, drawableSize_), viewport_,
                          designSize_);
}

glm::vec2 SdlInput::TouchToCanvasUnits(glm::vec2 normalized) const {
    return WindowToCanvas(normalized * glm::vec2(drawableSize_), viewport_, designSize_);
}

int SdlInput::FingerPointer(SDL_TouchID touch, SDL_FingerID finger) const {
    for (const Finger& f : fingers_)
        if (f.touch == touch && f.finger == finger)
            return f.pointerId;
    return -1;
}

// Gives the lowest id no held finger has, so ids are used again: with 1 and 3 down, the next
// finger gets 2. It is -1 once all ids below the limit are taken.
int SdlInput::FreeFingerPointer() const {
    for (int id = kFirstFingerPointerId; id < kFingerPointerLimit; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.pointerId == id; }))
            return id;
    return -1;
}

void SdlInput::ReleaseFinger(int pointerId) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.pointerId == pointerId; });
}

// The held state is cleared along with the cancels, so an up that arrives later finds nothing held
// and the same press is not ended twice.
void SdlInput::CancelAll(PointerQueue& pointers) {
    if (mouseDown_)
        pointers.PushCancel(kMousePointerId);
    mouseDown_ = false;
    for (const Finger& f : fingers_)
        pointers.PushCancel(f.pointerId);
    fingers_.clear();
}

bool SdlInput::Translate(const SDL_Event& event, PointerQueue& pointers,
                         std::vector<InputAction>& actions) {
    switch (event.type) {
    case SDL_QUIT: actions.push_back({InputAction::Kind::Quit}); return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            CancelAll(pointers);
        // False even after the cancel: window events are not claimed as input.
        return false;

    // The mouse; SDL's mouse events made up from touches are left out, the
    // fingers themselves are heard.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return true;
        mouseDown_ = true;
        pointers.PushDown(kMousePointerId,
                          WindowToCanvasUnits({static_cast<float>(event.button.x),
                                               static_cast<float>(event.button.y)}));
        return true;
    case SDL_MOUSEBUTTONUP:
        // An up with no press held, such as one after a focus loss, is taken but pushes nothing.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            !mouseDown_)
            return true;
        mouseDown_ = false;
        pointers.PushUp(kMousePointerId, WindowToCanvasUnits({static_cast<float>(event.button.x),
                                                              static_cast<float>(event.button.y)}));
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return true;
        // Kept up to date with no button down as well, because the wheel case below takes its
        // position from here.
        mouseAt_ = WindowToCanvasUnits(
            {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        if (mouseDown_)
            pointers.PushMove(kMousePointerId, mouseAt_);
        return true;

    // Touches: each finger is its own pointer for as long as it is down.
    case SDL_FINGERDOWN: {
        const SDL_TouchFingerEvent& t = event.tfinger;
        // A finger that goes down twice lost its up: the UI lets go of the first press.
        int id = FingerPointer(t.touchId, t.fingerId);
        if (id < 0) {
            id = FreeFingerPointer();
            // With no id to give, the finger is not recorded, so its later moves and its up are
            // dropped too.
            if (id < 0)
                return true;
            fingers_.push_back({t.touchId, t.fingerId, id});
        }
        pointers.PushDown(id, TouchToCanvasUnits({t.x, t.y}));
        return true;
    }
    case SDL_FINGERMOTION: {
        const SDL_TouchFingerEvent& t = event.tfinger;
        if (const int id = FingerPointer(t.touchId, t.fingerId); id >= 0)
            pointers.PushMove(id, TouchToCanvasUnits({t.x, t.y}));
        return true;
    }
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& t = event.tfinger;
        if (const int id = FingerPointer(t.touchId, t.fingerId); id >= 0) {
            pointers.PushUp(id, TouchToCanvasUnits({t.x, t.y}));
            // From here the id is free for the next finger, so the up has to be pushed first.
            ReleaseFinger(id);
        }
        return true;
    }

    case SDL_KEYDOWN:
        // A held key sends repeats; skipping them makes a held M toggle the mute once instead of
        // flickering.
        if (!event.key.repeat)
            if (const std::optional<InputAction> action = keys.ActionFor(event.key.keysym.scancode))
                actions.push_back(*action);
        return true;
    case SDL_KEYUP: return true;

    // The wheel scrolls a list the way a drag would: a notch is a short stretch.
    case SDL_MOUSEWHEEL: {
        constexpr float kUnitsPerNotch = 90.0f;
        // A flipped wheel reports its sign reversed, so it is turned back here. Two notches toward
        // the person are -2, which gives a scroll amount of +180 canvas units.
        const float notches = static_cast<float>(event.wheel.y) *
                              (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        if (notches != 0.0f) {
            InputAction scroll{InputAction::Kind::Scroll};
            // The wheel turned toward the person brings what is further down up.
            scroll.amount = -notches * kUnitsPerNotch;
            scroll.x = mouseAt_.x;
            scroll.y = mouseAt_.y;
            actions.push_back(scroll);
        }
        return true;
    }

    default: return gamepads.Handle(event, actions);
    }
}

} // namespace bopple
