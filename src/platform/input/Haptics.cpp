/*
 * While the master sound is muted a buzz is dropped whole, trace line included; otherwise it is
 * traced first, then handed to the sink if one is set.
 */
#include "platform/input/Haptics.h"

#include "platform/audio/AudioMixer.h"
#include "platform/trace/Trace.h"

namespace bopple {

void Haptics::Feel(Buzz buzz, int player) {
    if (mixer_.IsMasterMuted())
        return;
    const int milliseconds = buzz == Buzz::Push ? kPushMilliseconds : kBurstMilliseconds;
    trace_.Emit("haptic", {{"player", player}, {"ms", milliseconds}});
    if (sink_)
        sink_(player, milliseconds);
}

} // namespace bopple
