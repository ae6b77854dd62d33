#include "platform/audio/AudioServer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentBackend.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/trace/Trace.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace bopple {

AudioServer::AudioServer(const Clock& clock, Log& log, Trace& trace)
    : clock_(clock), log_(log), trace_(trace), backend_(std::make_unique<SilentBackend>()),
      clips_(log), mixer_(clock) {
    backend_->Open();
}

AudioServer::~AudioServer() {
    // Sources outliving the server (a scene kept past its services) must not
    // call back into it.
    for (AudioSource* source : sources_)
        source->server_ = nullptr;
}

bool AudioServer::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!sources_.empty())
        throw std::logic_error("the audio backend is chosen at start-up, before any sound source");
    if (!backend)
        return false;
    if (!backend->Open()) {
        log_.Warn(std::string("no audio device (") + backend->Name() + "): the game runs silent");
        return false;
    }
    backend_ = std::move(backend);
    return true;
}

double AudioServer::Now() const {
    return clock_.Now();
}

void AudioServer::Register(AudioSource& source) {
    source.voice_ = backend_->CreateVoice();
    sources_.push_back(&source);
    SendClip(source);
}

void AudioServer::Unregister(AudioSource& source) {
    backend_->DestroyVoice(source.voice_);
    source.voice_ = 0;
    std::erase(sources_, &source);
}

void AudioServer::SendClip(AudioSource& source) {
    backend_->SetClip(source.voice_, source.clip_);
}

void AudioServer::SendParams(AudioSource& source) {
    const VoiceParams params{EffectiveGain(source), source.pitch_, source.loop};
    if (params == source.sent_)
        return;
    backend_->SetParams(source.voice_, params);
    source.sent_ = params;
}

void AudioServer::StartVoice(AudioSource& source) {
    SendParams(source);
    backend_->Start(source.voice_);
    TraceStart(source);
}

void AudioServer::ScheduleVoice(AudioSource& source, double delaySeconds) {
    SendParams(source);
    backend_->Schedule(source.voice_, delaySeconds);
}

void AudioServer::StopVoice(AudioSource& source) {
    backend_->Stop(source.voice_);
}

void AudioServer::TraceStart(const AudioSource& source) {
    trace_.Emit("sound", {{"name", source.clip_->name}, {"pitch", source.pitch_}});
}

void AudioServer::Update(float /*delta*/) {
    const double now = clock_.Now();
    for (AudioSource* source : sources_) {
        source->AdvanceTo(now);
        if (source->state_ != AudioSource::State::Stopped)
            SendParams(*source);
    }
    backend_->Update();
}

std::size_t AudioServer::PlayingCount() const {
    return static_cast<std::size_t>(std::count_if(
        sources_.begin(), sources_.end(), [](const AudioSource* s) { return s->IsPlaying(); }));
}

float AudioServer::EffectiveGain(const AudioSource& source) const {
    return source.volume * mixer_.GroupGain(source.mixerGroup);
}

} // namespace bopple
