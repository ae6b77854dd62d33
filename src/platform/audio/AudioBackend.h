#pragma once
// What the audio server asks of a sound device. The server keeps every
// source's timeline in game time and tells the backend what to do; each
// source has one voice for as long as it lives. The silent backend stands in
// when there is no device (headless runs, machines without a sound card); a
// device backend (OpenAL Soft) implements the same calls.
#include <cstdint>

namespace bopple {

struct AudioClip;

using VoiceId = std::uint32_t;

struct VoiceParams {
    // Linear gain: the source's volume times its mixer group's gain.
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;

    bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Opens the device; false when there is none (the server then stays silent).
    virtual bool Open() = 0;
    // A short name for the log, e.g. "silent" or "openal".
    virtual const char* Name() const = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // The clip a voice plays; nullptr for none. Stops the voice.
    virtual void SetClip(VoiceId voice, const AudioClip* clip) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    // Plays the voice's clip from its start, now.
    virtual void Start(VoiceId voice) = 0;
    // Plays the voice's clip from its start after `delaySeconds`, on the
    // sample where that time falls.
    virtual void Schedule(VoiceId voice, double delaySeconds) = 0;
    // Stops the voice, or cancels its scheduled start. Harmless when stopped.
    virtual void Stop(VoiceId voice) = 0;

    // Once a frame, after the server has sent the frame's changes: work that
    // follows time (scheduled starts, the hand-over from an intro to its loop).
    virtual void Update() {}

    // Holds every voice where it is (the game is paused: its clock stands
    // still, and so must what is heard), or lets them go on from there.
    virtual void SetPaused(bool /*paused*/) {}
};

} // namespace bopple
