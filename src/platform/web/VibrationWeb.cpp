#include "platform/input/Vibration.h"

#include <emscripten.h>

namespace bopple {

namespace {

// clang-format off
EM_JS(void, bopple_vibrate, (int milliseconds), {
    try {
        // Before the first touch a browser refuses (and says so on the
        // console): the built-in players of a demo press untouched.
        if (navigator.userActivation && !navigator.userActivation.hasBeenActive)
            return;
        if (typeof navigator.vibrate === 'function')
            navigator.vibrate(milliseconds);
    } catch (e) {
        // a browser that refuses (no touch yet, a setting) plays on
    }
});
// clang-format on

} // namespace

// One phone for both players: every buzz is felt on it.
Haptics::Sink FeltBy(WindowInput&) {
    return [](int, int milliseconds) {
        bopple_vibrate(milliseconds);
    };
}

} // namespace bopple
