/*
 * Hands the muted flag to the mixer's master mute, then reports the same value to the trace and
 * the debug log.
 */
#include "app/AppSettings.h"

#include "platform/audio/AudioServer.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/trace/Trace.h"

namespace bopple {

void ApplyMute(Services& services, const AppSettings& settings) {
    services.audio.Mixer().SetMasterMuted(settings.muted);
    services.trace.Emit("mute", {{"muted", settings.muted}});
    services.log.Debug(settings.muted ? "sound muted" : "sound on");
}

} // namespace bopple
