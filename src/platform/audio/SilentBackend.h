#pragma once
// The backend without a device: it makes no sound and keeps what it was told
// for each voice, so a headless run and its tests can look at it.
#include "platform/audio/AudioBackend.h"

#include <cstddef>
#include <map>

namespace bopple {

class SilentBackend final : public AudioBackend {
public:
    enum class VoiceState { Stopped, Scheduled, Started };

    struct Voice {
        const AudioClip* clip = nullptr;
        VoiceParams params;
        VoiceState state = VoiceState::Stopped;
        double scheduleDelay = 0.0;
    };

    bool Open() override { return true; }
    const char* Name() const override { return "silent"; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override { voices_.erase(voice); }
    void SetClip(VoiceId voice, const AudioClip* clip) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void Start(VoiceId voice) override;
    void Schedule(VoiceId voice, double delaySeconds) override;
    void Stop(VoiceId voice) override;

    // The voice, or nullptr once it is destroyed.
    const Voice* Find(VoiceId voice) const;
    std::size_t VoiceCount() const { return voices_.size(); }

private:
    Voice* At(VoiceId voice);

    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
};

} // namespace bopple
