#pragma once
// The sound device backend, on OpenAL Soft. Each voice plays on an AL source
// taken from a pool (sources come back to the pool when their voice goes, so
// a long run of one-shots reuses a handful of them); each clip with samples
// is uploaded once to an AL buffer and shared by every voice that plays it.
// Clips without samples (catalogue lengths only) play as silence, on time.
//
// The music's intro and loop join without a gap: when a voice is scheduled
// for the moment another voice's clip ends (an intro and its loop), its clip
// is queued on that voice's AL source right behind the intro, so the device
// reads the loop's first sample straight after the intro's last one. Once the
// intro is over the source belongs to the loop voice, which loops on it. Any
// other scheduled start is made by Update on the frame it falls due, from the
// sample where the game's clock says it should be by then.
//
// Instead of a sound device, the backend can open OpenAL Soft's loopback
// device, which mixes only when asked (RenderSamples): a test then hears a
// whole run as fast as the machine goes, the same samples every time, each
// frame's sound exactly where its game time falls.
//
// Only one OpenAL backend is open at a time (its context is the current one).
#include "platform/audio/AudioBackend.h"

#include <AL/alc.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace bopple {

class Clock;
class Log;

class OpenAlBackend final : public AudioBackend {
public:
    enum class VoiceState {
        Stopped,
        // Waits for the clock to start it.
        Scheduled,
        // Queued on the source of the voice it follows, behind that clip.
        Queued,
        Playing,
    };

    // The loopback device's output: stereo floats at `rate`, with or without
    // OpenAL Soft's output limiter (which holds a mix under full scale).
    struct Loopback {
        int rate = 44100;
        bool limiter = false;
    };

    // The clock is the game's: scheduled starts are in game time.
    OpenAlBackend(const Clock& clock, Log& log);
    OpenAlBackend(const Clock& clock, Log& log, Loopback loopback);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    // Opens the default device (the one ALSOFT_DRIVERS picks), or the
    // loopback device, and a context.
    bool Open() override;
    const char* Name() const override { return "openal"; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, const AudioClip* clip) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void Start(VoiceId voice) override;
    void Schedule(VoiceId voice, double delaySeconds) override;
    void Stop(VoiceId voice) override;
    void Update() override;
    // In the browser the whole device (its Web Audio context suspended);
    // on the desktop each AL source that is playing.
    void SetPaused(bool paused) override;
    bool Paused() const { return paused_; }

    // The loopback device mixes the next `frames` frames into `out`
    // (interleaved left, right). False for a device that plays by itself.
    bool RenderSamples(float* out, std::size_t frames);

    // What the device is doing, for tests and the log.
    std::string DeviceName() const;
    std::size_t VoiceCount() const { return voices_.size(); }
    // AL sources made so far: in use plus waiting in the pool.
    std::size_t SourceCount() const { return sourcesMade_; }
    std::size_t PooledSourceCount() const { return pool_.size(); }
    // Clips uploaded to AL buffers.
    std::size_t BufferCount() const;
    VoiceState StateOf(VoiceId voice) const;
    // The voice's AL source is playing: the voice is heard, or the last
    // samples of a clip that ended on time still are. (A loop queued behind
    // an intro is heard through the intro's voice until the hand-over.)
    bool IsSounding(VoiceId voice) const;

private:
    struct Voice {
        VoiceId id = 0;
        const AudioClip* clip = nullptr;
        VoiceParams params;
        // The AL source, 0 until the voice first plays.
        unsigned source = 0;
        VoiceState state = VoiceState::Stopped;
        // Playing: the position in the clip, in seconds, at game time `anchor`.
        double position = 0.0;
        double anchor = 0.0;
        // Scheduled or Queued: the game time it begins.
        double startAt = 0.0;
        // Queued: the voice whose source plays this clip next.
        VoiceId follows = 0;
        // Playing: the voice queued behind this one's clip.
        VoiceId followedBy = 0;
        // Playing on a source whose queue still begins with the intro it took
        // over: the intro's buffer is unqueued (and looping allowed) once the
        // device is through it.
        bool introAhead = false;
    };

    Voice* At(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    double Now() const;

    unsigned AcquireSource();
    void ReleaseSource(unsigned source);
    // The clip's AL buffer, uploaded on first use; 0 for a clip without samples.
    unsigned BufferFor(const AudioClip* clip);
    void ApplyParams(const Voice& voice);
    // Plays the voice's clip on its source from `offsetSeconds` of the clip.
    void PlayFrom(Voice& voice, double offsetSeconds);
    // Starts a voice that should have begun at its startAt, from the sample
    // the clock says is due now; false when a one-shot is over by then.
    bool StartLate(Voice& voice);
    // The game time the clip of a playing voice ends.
    double EndTime(const Voice& voice) const;
    // A playing voice whose clip ends at `time` and whose source can take
    // `clip` behind its own; nullptr if none.
    Voice* IntroEndingAt(double time, const AudioClip* clip);

    // The queued voice takes its intro's source (the intro is over, or the
    // game has ended it on time).
    void HandOver(Voice& intro, Voice& loop);
    // The device is through the intro's buffer of a voice that took over.
    void DropIntroIfDone(Voice& voice);
    // The device is through a playing voice's clip, or has stopped it.
    bool IsOver(const Voice& voice) const;
    // A queued voice leaves its intro's queue (the intro plays on).
    void Unqueue(Voice& loop);
    // The voice queued behind `intro` falls back to a start by the clock;
    // when the intro plays on, its source is requeued without the loop.
    void ReleaseFollower(Voice& intro, bool introPlaysOn);
    // Puts the intro's clip alone back on its source, where it was.
    void RequeueAlone(Voice& intro);
    // Stops, unlinks and silences whatever the voice is doing.
    void Halt(Voice& voice);

    const Clock& clock_;
    Log& log_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    Loopback loopbackFormat_;
    bool directChannels_ = false;
    bool warnedNoSource_ = false;

    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    std::vector<unsigned> pool_;
    std::size_t sourcesMade_ = 0;
    bool paused_ = false;
    bool devicePaused_ = false;
    // Without the device pause: the sources paused, to play on.
    std::vector<unsigned> pausedSources_;
    std::map<const AudioClip*, unsigned> buffers_;
};

} // namespace bopple
