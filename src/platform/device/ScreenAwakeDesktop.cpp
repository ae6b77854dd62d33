#include "platform/device/ScreenAwake.h"

namespace bopple {

// SDL turns the screen saver off for as long as the window is open.
void KeepScreenAwake(bool) {}

} // namespace bopple
