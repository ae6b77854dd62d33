#pragma once
// A sound player on a scene object, for sound effects or music. It plays one
// clip at a time: at once, or after a delay in game time (on the exact sample
// with a device). A non-looping source stops by itself at the end of its clip,
// length / pitch seconds after it began; a looping one wraps round.
//
// It joins the audio server when it is added to its object and leaves it when
// the object is destroyed (or the scene goes), so the server never holds a
// source that is gone.
#include "platform/audio/AudioBackend.h"
#include "platform/scene/Component.h"

#include <string>

namespace bopple {

struct AudioClip;
class AudioServer;

class AudioSource final : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    // Content-set fields, read by the server every frame. Volume is a linear
    // gain, multiplied by the mixer group's.
    float volume = 1.0f;
    bool loop = false;
    // The mixer group: "SE" or "Music".
    std::string mixerGroup = "SE";

    const AudioClip* Clip() const { return clip_; }
    // Puts a clip on the source (nullptr for none). A different clip stops
    // what was playing or scheduled.
    void SetClip(const AudioClip* clip);

    // The rate of play: 1 is as recorded, 2 twice as fast and an octave up.
    // Pitches below kMinPitch are taken as kMinPitch. A change while playing
    // sets the rate of the rest of the clip, from the moment of the change.
    static constexpr float kMinPitch = 0.01f;
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);

    // Plays the clip from its start, now. Without a clip, nothing happens.
    void Play();
    // Plays the clip from its start `delaySeconds` of game time from now (at
    // once for 0). Playing or scheduled before: that is stopped first.
    void PlayScheduled(double delaySeconds);
    // Stops playing, or cancels a scheduled start.
    void Stop();

    // Playing now (a scheduled start that has not begun is not playing).
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsScheduled() const { return state_ == State::Scheduled; }
    // The position in the clip in seconds; 0 when not playing.
    double Time() const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class AudioServer;
    enum class State { Stopped, Scheduled, Playing };

    // Scheduled starts that are due begin, the position moves on to `now`,
    // and a clip that is over wraps or stops.
    void AdvanceTo(double now);
    // Moves the position on to `now` at the current pitch.
    void CatchUp(double now);
    void Leave();

    AudioServer* server_ = nullptr;
    VoiceId voice_ = 0;
    VoiceParams sent_;
    const AudioClip* clip_ = nullptr;
    float pitch_ = 1.0f;
    State state_ = State::Stopped;
    // The position in the clip at game time anchor_.
    double position_ = 0.0;
    double anchor_ = 0.0;
    double startAt_ = 0.0;
    // The game time it last began to play.
    double startedAt_ = 0.0;
    // Making way for a newer copy of its clip: the game time its fade began;
    // -1 when it is not fading.
    double fadeFrom_ = -1.0;
};

} // namespace bopple
