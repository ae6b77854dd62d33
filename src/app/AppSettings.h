#pragma once
// The player's settings for this run of the program, changed from the
// keyboard: for now whether the sound is muted (M).
namespace bopple {

struct Services;

struct AppSettings {
    bool muted = false;
};

// Makes the sound follow `settings.muted` (the mixer's master mute, apart
// from the game's own snapshots) and reports it in the trace as a `mute` event.
void ApplyMute(Services& services, const AppSettings& settings);

} // namespace bopple
