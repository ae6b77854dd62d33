#pragma once
// The audio layer of one run: the backend (a sound device, or silence), the
// clip library, the mixer and the registry of live sources. The server keeps
// every source's timeline in game time (when it begins, where it is in its
// clip, when it ends) and tells the backend, so a silent run plays exactly as
// a run with a device would, and tests can read what plays.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipLibrary.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace bopple {

class AudioSource;
class Clock;
class Log;
class Trace;

// How many copies of one short one-shot clip may sound at once. When the
// game starts it again while that many copies sound, the oldest fades out
// fast: two players mashing stack a push sound on itself, and past a couple
// of copies that only adds level (and, together, goes over full scale), not
// anything a player hears as more pushes.
struct CopyLimit {
    std::size_t copies = 2;
    // Clips this long or shorter are limited; longer ones (music, jingles,
    // speech) overlap freely.
    double shortSeconds = 1.0;
    // The oldest copy's fade to silence, in game time: short enough to be
    // out of the way, long enough not to click.
    double fadeSeconds = 0.04;
};

class AudioServer {
public:
    // Starts with the silent backend.
    AudioServer(const Clock& clock, Log& log, Trace& trace);
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // Moves to another backend (a sound device) at start-up, before any
    // source exists; throws std::logic_error after. When its device does not
    // open, that is one warning and the game stays silent. Returns whether the
    // new backend is in use.
    bool UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() const { return *backend_; }

    ClipLibrary& Clips() { return clips_; }
    AudioMixer& Mixer() { return mixer_; }

    // Once a frame, after the scene's updates: scheduled starts that are due
    // begin, positions move on, clips that are over stop or wrap, and voices
    // follow their sources' volume, pitch and mixer group. Positions follow
    // the clock's game time (the frame's delta is in it already), so a sound
    // started during a physics step counts from that step's time.
    void Update(float delta);

    // The game paused (the window or the page out of sight): every sound and
    // the music hold where they are until it goes on. The game's clock stands
    // still meanwhile, so the timelines kept here need no change.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    void SetCopyLimit(const CopyLimit& limit) { copyLimit_ = limit; }
    const CopyLimit& GetCopyLimit() const { return copyLimit_; }

    std::size_t SourceCount() const { return sources_.size(); }
    std::size_t PlayingCount() const;
    // The gain a source is heard at: its volume times its mixer group's gain
    // (times its fade, while it makes way for a newer copy of its clip).
    float EffectiveGain(const AudioSource& source) const;

private:
    friend class AudioSource;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    double Now() const;
    void SendClip(AudioSource& source);
    void SendParams(AudioSource& source);
    void StartVoice(AudioSource& source);
    void ScheduleVoice(AudioSource& source, double delaySeconds);
    void StopVoice(AudioSource& source);
    // A source about to start its clip: the oldest copies of a short clip
    // begin to fade, so that with the new one no more than the limit sound.
    void MakeRoomFor(const AudioSource& source);
    // How far a fading source still sounds, from 1 to 0.
    float FadeOf(const AudioSource& source) const;
    // The `sound` trace event, when a source begins to play a clip.
    void TraceStart(const AudioSource& source);

    const Clock& clock_;
    Log& log_;
    Trace& trace_;
    std::unique_ptr<AudioBackend> backend_;
    ClipLibrary clips_;
    AudioMixer mixer_;
    std::vector<AudioSource*> sources_;
    CopyLimit copyLimit_;
    bool paused_ = false;
};

} // namespace bopple
