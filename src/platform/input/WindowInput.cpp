/*
 * Drains SDL's event queue in Pump and shows each event to two readers: window changes update the
 * activity and the exposed flag, then the translator makes pointer events and actions of it.
 * AwayReason and TakeExposed therefore know only of events that Pump has already read. The rest is
 * passed straight on to the translator, its keys and its gamepads.
 */
#include "platform/input/WindowInput.h"

#include "platform/input/SdlInput.h"
#include "platform/time/PerformanceCounter.h"

#include <SDL_events.h>

namespace bopple {

WindowInput::WindowInput() : input_(std::make_unique<SdlInput>()) {}

// Defined here because deleting through the unique_ptr needs the whole SdlInput type, which the
// header only declares.
WindowInput::~WindowInput() = default;

bool WindowInput::StartGamepads(std::string& why) {
    return input_->gamepads.Start(why);
}

void WindowInput::SetView(const PixelRect& viewport, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                          glm::vec2 designSize) {
    input_->SetView(viewport, windowSize, drawableSize, designSize);
}

namespace {

// Pump and AwayReason both take their time from here, so the activity compares times on one scale.
double SecondsNow() {
    return PerformanceCounter::SecondsBetween(0, PerformanceCounter::Now());
}

// On false `change` is left untouched, so it may be read only after true.
bool ChangeOf(const SDL_WindowEvent& event, WindowChange& change) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: change = WindowChange::Minimised; return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: change = WindowChange::Restored; return true;
    case SDL_WINDOWEVENT_HIDDEN: change = WindowChange::Hidden; return true;
    case SDL_WINDOWEVENT_SHOWN: change = WindowChange::Shown; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: change = WindowChange::FocusLost; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: change = WindowChange::FocusGained; return true;
    default: return false;
    }
}

} // namespace

bool WindowInput::Pump(PointerQueue& pointers, std::vector<InputAction>& actions) {
    bool keyDown = false;
    SDL_Event event;
    // Taken once, so all changes read in one call carry the same time.
    const double now = SecondsNow();
    while (SDL_PollEvent(&event)) {
        // Counts repeats and keys without a binding too, which give no action in Translate.
        if (event.type == SDL_KEYDOWN)
            keyDown = true;
        if (event.type == SDL_WINDOWEVENT) {
            WindowChange change;
            if (ChangeOf(event.window, change))
                activity_.Handle(change, now);
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                exposed_ = true;
        }
        // Window events go on to the translator as well, since it cancels held pointers on a lost
        // focus.
        input_->Translate(event, pointers, actions);
    }
    return keyDown;
}

std::string WindowInput::AwayReason() const {
    return activity_.AwayReason(SecondsNow());
}

bool WindowInput::TakeExposed() {
    const bool exposed = exposed_;
    exposed_ = false;
    return exposed;
}

void WindowInput::WaitForEvents(double seconds) {
    // The null event leaves what arrived in the queue for the next Pump. Time is cut to whole
    // milliseconds: 0.0165 seconds waits at most 16.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

bool WindowInput::Rumble(int player, int milliseconds) {
    return input_->gamepads.Rumble(player, milliseconds);
}

const KeyBindings& WindowInput::Keys() const {
    return input_->keys;
}

} // namespace bopple
