/*
 * Keeps the last state, clip and params given to each voice in a map keyed by id, and plays
 * nothing; a call for an id not in the map changes nothing.
 */
#include "platform/audio/SilentBackend.h"

namespace bopple {

VoiceId SilentBackend::CreateVoice() {
    const VoiceId id = nextId_++;
    voices_.emplace(id, Voice{});
    return id;
}

SilentBackend::Voice* SilentBackend::At(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const SilentBackend::Voice* SilentBackend::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// Even the same clip stops the voice, so a Start or Schedule has to follow.
void SilentBackend::SetClip(VoiceId voice, const AudioClip* clip) {
    if (Voice* v = At(voice)) {
        v->clip = clip;
        v->state = VoiceState::Stopped;
    }
}

void SilentBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    if (Voice* v = At(voice))
        v->params = params;
}

void SilentBackend::Start(VoiceId voice) {
    if (Voice* v = At(voice)) {
        v->state = VoiceState::Started;
        v->scheduleDelay = 0.0;
    }
}

// A delay of 0 or less still leaves the voice Scheduled, where OpenAlBackend starts it at once.
void SilentBackend::Schedule(VoiceId voice, double delaySeconds) {
    if (Voice* v = At(voice)) {
        v->state = VoiceState::Scheduled;
        v->scheduleDelay = delaySeconds;
    }
}

// scheduleDelay keeps its old value here, so read it together with the state.
void SilentBackend::Stop(VoiceId voice) {
    if (Voice* v = At(voice))
        v->state = VoiceState::Stopped;
}

} // namespace bopple
