#pragma once
// Where the game's buzzes are felt (Haptics.h): on the desktop the players'
// gamepads rumble (both for everyone's buzz); in the browser the phone
// vibrates where it can (`navigator.vibrate`; not on an iPhone, where the
// page goes on without it).
#include "platform/input/Haptics.h"

namespace bopple {

class WindowInput;

Haptics::Sink FeltBy(WindowInput& input);

} // namespace bopple
