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

    std::size_t SourceCount() const { return sources_.size(); }
    std::size_t PlayingCount() const;
    // The gain a source is heard at: its volume times its mixer group's gain.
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
    // The `sound` trace event, when a source begins to play a clip.
    void TraceStart(const AudioSource& source);

    const Clock& clock_;
    Log& log_;
    Trace& trace_;
    std::unique_ptr<AudioBackend> backend_;
    ClipLibrary clips_;
    AudioMixer mixer_;
    std::vector<AudioSource*> sources_;
};

} // namespace bopple
