#include "platform/device/ScreenAwake.h"

#include <emscripten.h>

namespace bopple {

// The page keeps what was asked, takes the lock while it is in sight and
// takes it again when it comes back (boot.js).
// clang-format off
void KeepScreenAwake(bool on) {
    EM_ASM({
        if (typeof Module.boppleScreenAwake === 'function')
            Module.boppleScreenAwake($0 !== 0);
    }, on ? 1 : 0);
}
// clang-format on

} // namespace bopple
