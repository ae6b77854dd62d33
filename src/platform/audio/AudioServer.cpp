/*
 * Passes the calls of the sources on to the backend, and once a frame brings the sources up to the
 * clock's time. A source gets its voice from the backend when it registers, and each later call
 * about it goes through that voice. Gain is worked out here from volume, mixer group and copy
 * fade, and is sent on only when the resulting parameters differ from the last ones sent.
 */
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
    // From here on backend_ is never null, so the other methods use it unchecked.
    backend_->Open();
}

AudioServer::~AudioServer() {
    // Sources outliving the server (a scene kept past its services) must not
    // call back into it.
    for (AudioSource* source : sources_)
        source->server_ = nullptr;
}

bool AudioServer::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // Voices belong to the backend that created them, so a swap would leave registered sources
    // with ids the new one never gave out.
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
    // The source may have been given its clip before it joined.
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
    MakeRoomFor(source);
    // Sent before the start, so that the first samples already have the right gain and pitch.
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

void AudioServer::MakeRoomFor(const AudioSource& source) {
    const AudioClip* clip = source.clip_;
    if (!clip || source.loop || clip->lengthSeconds > copyLimit_.shortSeconds)
        return;
    std::vector<AudioSource*> copies;
    // Copies already fading are left out: they are on their way, and counting them would restart
    // their fade.
    for (AudioSource* other : sources_)
        if (other != &source && other->clip_ == clip && other->IsPlaying() && !other->loop &&
            other->fadeFrom_ < 0.0)
            copies.push_back(other);
    if (copies.size() < copyLimit_.copies)
        return;
    std::sort(copies.begin(), copies.end(), [](const AudioSource* a, const AudioSource* b) {
        return a->startedAt_ < b->startedAt_;
    });
    // With a limit of 2 and 2 copies sounding, 2 + 1 - 2 = 1 fades. A limit of 0 counts as 1 here,
    // which keeps the result within the number of copies.
    const std::size_t fading = copies.size() + 1 - std::max<std::size_t>(copyLimit_.copies, 1);
    for (std::size_t i = 0; i < fading; ++i)
        copies[i]->fadeFrom_ = Now();
}

float AudioServer::FadeOf(const AudioSource& source) const {
    if (source.fadeFrom_ < 0.0)
        return 1.0f;
    if (copyLimit_.fadeSeconds <= 0.0)
        return 0.0f;
    // With a fade of 0.04 s, 0.01 s in gives 0.75.
    const double left = 1.0 - (Now() - source.fadeFrom_) / copyLimit_.fadeSeconds;
    return static_cast<float>(std::clamp(left, 0.0, 1.0));
}

void AudioServer::TraceStart(const AudioSource& source) {
    trace_.Emit("sound", {{"name", source.clip_->name}, {"pitch", source.pitch_}});
}

void AudioServer::Update(float /*delta*/) {
    const double now = clock_.Now();
    for (AudioSource* source : sources_) {
        source->AdvanceTo(now);
        // Tests the fade, not the whole gain: a source at volume 0 or under a muted Master keeps
        // its timeline.
        if (source->IsPlaying() && FadeOf(*source) <= 0.0f)
            source->Stop();
        if (source->state_ != AudioSource::State::Stopped)
            SendParams(*source);
    }
    // Comes last, so the backend works from this frame's stops and parameters.
    backend_->Update();
}

void AudioServer::SetPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    backend_->SetPaused(paused);
}

// Copies that are fading count until they are stopped.
std::size_t AudioServer::PlayingCount() const {
    return static_cast<std::size_t>(std::count_if(
        sources_.begin(), sources_.end(), [](const AudioSource* s) { return s->IsPlaying(); }));
}

float AudioServer::EffectiveGain(const AudioSource& source) const {
    return source.volume * mixer_.GroupGain(source.mixerGroup) * FadeOf(source);
}

} // namespace bopple
