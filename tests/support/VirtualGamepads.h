#pragma once
// SDL's virtual game controllers, for tests of gamepad play: plugged in and
// out, buttons pressed. SDL's joystick subsystem must be running.
#include <SDL.h>

namespace bopple::test {

// Plugs in a controller with every button and axis; returns its joystick
// instance (negative if SDL refused).
inline SDL_JoystickID PlugVirtualGamepad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    return index < 0 ? -1 : SDL_JoystickGetDeviceInstanceID(index);
}

inline void UnplugVirtualGamepad(SDL_JoystickID instance) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instance)
            SDL_JoystickDetachVirtual(i);
}

// Sets a button of a plugged-in controller down or up.
inline void SetVirtualGamepadButton(SDL_JoystickID instance, SDL_GameControllerButton button,
                                    bool down) {
    if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instance))
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
}

} // namespace bopple::test
