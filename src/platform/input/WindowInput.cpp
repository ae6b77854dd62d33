#include "platform/input/WindowInput.h"

#include "platform/input/SdlInput.h"

#include <SDL_events.h>

namespace bopple {

WindowInput::WindowInput() : input_(std::make_unique<SdlInput>()) {}

WindowInput::~WindowInput() = default;

bool WindowInput::StartGamepads(std::string& why) {
    return input_->gamepads.Start(why);
}

void WindowInput::SetView(const PixelRect& viewport, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                          glm::vec2 designSize) {
    input_->SetView(viewport, windowSize, drawableSize, designSize);
}

bool WindowInput::Pump(PointerQueue& pointers, std::vector<InputAction>& actions) {
    bool keyDown = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN)
            keyDown = true;
        input_->Translate(event, pointers, actions);
    }
    return keyDown;
}

const KeyBindings& WindowInput::Keys() const {
    return input_->keys;
}

} // namespace bopple
