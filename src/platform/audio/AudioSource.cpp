/*
 * Keeps a clip's timeline as a position and an anchor: position_ is where the clip stood at game
 * time anchor_, and the time since then, multiplied by the pitch, is added to it. Play and
 * PlayScheduled begin a timeline and tell the server, which moves it on through AdvanceTo. Both do
 * nothing until Awake has joined the source to the server. Time works out the position between
 * those steps without changing any state.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioServer.h"
#include "platform/services/Services.h"

#include <algorithm>
#include <cmath>

namespace bopple {

namespace {
// Times a microsecond short of a start or an end count as there (frame times
// are sums of doubles).
constexpr double kTimeSlack = 1e-6;
} // namespace

AudioSource::~AudioSource() {
    Leave();
}

void AudioSource::Awake() {
    server_ = &GetServices().audio;
    server_->Register(*this);
}

void AudioSource::OnDestroy() {
    Leave();
}

// Reached from both OnDestroy and the destructor; clearing server_ makes the second call do
// nothing. The voice needs no separate stop, as Unregister destroys it.
void AudioSource::Leave() {
    if (!server_)
        return;
    state_ = State::Stopped;
    server_->Unregister(*this);
    server_ = nullptr;
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == clip_)
        return;
    Stop();
    clip_ = clip;
    if (server_)
        server_->SendClip(*this);
}

void AudioSource::SetPitch(float pitch) {
    // The time played so far must be counted at the old pitch. After 2 s at pitch 1, a change to 2
    // leaves the position at 2 s; without this step it would jump to 4 s.
    if (state_ == State::Playing && server_)
        CatchUp(server_->Now());
    pitch_ = std::max(pitch, kMinPitch);
}

void AudioSource::Play() {
    if (!server_ || !clip_)
        return;
    state_ = State::Playing;
    position_ = 0.0;
    anchor_ = server_->Now();
    startedAt_ = anchor_;
    // Cleared before StartVoice, whose gain includes the fade: a source restarted while fading
    // would otherwise begin quiet.
    fadeFrom_ = -1.0;
    server_->StartVoice(*this);
}

void AudioSource::PlayScheduled(double delaySeconds) {
    if (!server_ || !clip_)
        return;
    if (delaySeconds <= 0.0) {
        Play();
        return;
    }
    Stop();
    state_ = State::Scheduled;
    position_ = 0.0;
    startAt_ = server_->Now() + delaySeconds;
    server_->ScheduleVoice(*this, delaySeconds);
}

void AudioSource::Stop() {
    if (state_ == State::Stopped)
        return;
    state_ = State::Stopped;
    position_ = 0.0;
    fadeFrom_ = -1.0;
    if (server_)
        server_->StopVoice(*this);
}

double AudioSource::Time() const {
    if (state_ != State::Playing || !server_)
        return 0.0;
    const double length = clip_->lengthSeconds;
    const double t = position_ + std::max(0.0, server_->Now() - anchor_) * pitch_;
    // In a 2 s loop, t = 5 gives 5 - 2 * 2 = 1. A t just short of 2 counts as a full pass and
    // comes out slightly negative, hence the max.
    if (loop && length > 0.0)
        return std::max(0.0, t - length * std::floor((t + kTimeSlack) / length));
    return std::min(t, length);
}

void AudioSource::CatchUp(double now) {
    // A start taken within kTimeSlack can leave anchor_ slightly ahead of now; the position must
    // not run backwards.
    if (now <= anchor_)
        return;
    position_ += (now - anchor_) * pitch_;
    anchor_ = now;
}

void AudioSource::AdvanceTo(double now) {
    if (state_ == State::Scheduled && now + kTimeSlack >= startAt_) {
        // The device starts on the scheduled sample, so the part of this
        // frame after the start has been heard already.
        state_ = State::Playing;
        position_ = 0.0;
        anchor_ = startAt_;
        startedAt_ = startAt_;
        fadeFrom_ = -1.0;
        server_->TraceStart(*this);
    }
    if (state_ != State::Playing)
        return;
    // For a start due at 1.000 and a frame at 1.016, this adds 0.016 s at pitch 1.
    CatchUp(now);
    const double length = clip_->lengthSeconds;
    if (position_ + kTimeSlack < length)
        return;
    // A clip of length 0 is stopped even when looping, which also keeps the division below from
    // dividing by zero.
    if (loop && length > 0.0) {
        position_ -= length * std::floor((position_ + kTimeSlack) / length);
        position_ = std::max(0.0, position_);
        return;
    }
    Stop();
}

} // namespace bopple
