/*
 * Maps players 1 and 2 to gamepads 0 and 1; the returned sink keeps a reference to the input,
 * which must outlive it.
 */
#include "platform/input/Gamepads.h"
#include "platform/input/Vibration.h"
#include "platform/input/WindowInput.h"

namespace bopple {

Haptics::Sink FeltBy(WindowInput& input) {
    return [&input](int player, int milliseconds) {
        for (int p = 0; p < Gamepads::kPlayers; ++p)
            if (player == Haptics::kEveryone || player == p + 1)
                input.Rumble(p, milliseconds);
    };
}

} // namespace bopple
