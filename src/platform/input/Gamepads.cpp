/*
 * Gives each opened controller a place in `players_`, whose index is the player's number, and
 * turns its button presses into actions. Start fills the places, and Handle refills them when
 * devices come and go. SDL names a device by its index while it is being found and by its instance
 * id once open, so button and removal events are matched to players through PlayerOf.
 */
#include "platform/input/Gamepads.h"

#include <SDL.h>

namespace bopple {

namespace {

SDL_JoystickID InstanceOf(SDL_GameController* controller) {
    return controller ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) : -1;
}

} // namespace

Gamepads::~Gamepads() {
    Stop();
}

bool Gamepads::Start(std::string& why) {
    if (started_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        why = std::string("SDL: no gamepads: ") + SDL_GetError();
        return false;
    }
    started_ = true;
    // Controllers already plugged in are announced by events as well; taking
    // them here too keeps the order they are numbered in.
    FillFreePlaces();
    return true;
}

void Gamepads::Stop() {
    // Controllers are closed before the subsystem quits, and emptied places let Stop run again, as
    // the destructor does, without closing anything twice.
    for (SDL_GameController*& controller : players_)
        if (controller) {
            SDL_GameControllerClose(controller);
            controller = nullptr;
        }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        started_ = false;
    }
}

int Gamepads::PlayerOf(SDL_JoystickID instance) const {
    // Empty places are skipped first, as InstanceOf gives -1 for them and SDL's invalid id is -1
    // too.
    for (int player = 0; player < kPlayers; ++player)
        if (players_[static_cast<std::size_t>(player)] &&
            InstanceOf(players_[static_cast<std::size_t>(player)]) == instance)
            return player;
    return -1;
}

bool Gamepads::IsConnected(int player) const {
    return player >= 0 && player < kPlayers && players_[static_cast<std::size_t>(player)];
}

bool Gamepads::Rumble(int player, int milliseconds) {
    // IsConnected also checks the range, so the index is valid below; a negative time would turn
    // into a huge unsigned one.
    if (!IsConnected(player) || milliseconds <= 0)
        return false;
    // Both motors at about two thirds: a short knock, not a drill.
    constexpr Uint16 kStrength = 0xA000;
    return SDL_GameControllerRumble(players_[static_cast<std::size_t>(player)], kStrength,
                                    kStrength, static_cast<Uint32>(milliseconds)) == 0;
}

bool Gamepads::IsOpen(SDL_JoystickID instance) const {
    return PlayerOf(instance) >= 0;
}

void Gamepads::FillFreePlaces() {
    if (!started_)
        return;
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        // A device already holding a place is passed over, so the added event SDL sends for a
        // controller that Start took does not open it twice.
        if (!SDL_IsGameController(index) || IsOpen(SDL_JoystickGetDeviceInstanceID(index)))
            continue;
        // The lowest empty place wins: with 0 and 1 taken and 0 unplugged, player 1 keeps its
        // number and the next controller becomes player 0. An open that fails leaves the place
        // null for the next device.
        SDL_GameController** free = nullptr;
        for (SDL_GameController*& place : players_)
            if (!place) {
                free = &place;
                break;
            }
        if (!free)
            return;
        *free = SDL_GameControllerOpen(index);
    }
}

bool Gamepads::ActionForButton(int player, Uint8 button, InputAction& action) {
    using Kind = InputAction::Kind;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: action = {Kind::PadButton, player, 0}; return true;
    case SDL_CONTROLLER_BUTTON_B: action = {Kind::PadButton, player, 1}; return true;
    case SDL_CONTROLLER_BUTTON_X: action = {Kind::PadButton, player, 2}; return true;
    case SDL_CONTROLLER_BUTTON_Y: action = {Kind::PadButton, player, 3}; return true;
    case SDL_CONTROLLER_BUTTON_START: action = {Kind::Main, player, 0}; return true;
    case SDL_CONTROLLER_BUTTON_BACK: action = {Kind::Back, player, 0}; return true;
    // The screen's other button (two players on the title, the next face).
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: action = {Kind::Second, player, 0}; return true;
    default: return false;
    }
}

bool Gamepads::Handle(const SDL_Event& event, std::vector<InputAction>& actions) {
    switch (event.type) {
    // Here the event's `which` is a device index, not an instance id, so the devices are simply
    // scanned again.
    case SDL_CONTROLLERDEVICEADDED: FillFreePlaces(); return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
        const int player = PlayerOf(event.cdevice.which);
        if (player >= 0) {
            SDL_GameControllerClose(players_[static_cast<std::size_t>(player)]);
            players_[static_cast<std::size_t>(player)] = nullptr;
        }
        // The freed place may go to a controller that was connected while all places were taken.
        FillFreePlaces();
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
        const int player = PlayerOf(event.cbutton.which);
        InputAction action;
        if (player >= 0 && ActionForButton(player, event.cbutton.button, action))
            actions.push_back(action);
        // Counts as handled even when no action came of it, as with an unmapped button or a
        // controller without a place.
        return true;
    }
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERDEVICEREMAPPED: return true;
    default: return false;
    }
}

} // namespace bopple
