#pragma once
// The player's settings for this run of the program, changed from the
// keyboard: for now whether the sound is muted (M).
namespace bopple {

struct Services;

struct AppSettings {
    bool muted = false;
};

// Makes the sound follow `settings.muted` and reports it in the trace as a
// `mute` event. The mixer's Master gain belongs to the game's snapshots (the
// game mutes itself while an ad shows), so this is where a gain of the
// program's own goes once the audio server has one: until then the setting is
// kept and reported, and the sound plays on.
void ApplyMute(Services& services, const AppSettings& settings);

} // namespace bopple
