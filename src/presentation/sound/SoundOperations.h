#pragma once
// The game's sound operations: one-shot sound effects, a sound put on a
// source, background music as an intro followed by a seamless loop, and the
// mixer's mute and normal snapshots. Every component that plays sounds holds
// its own copy, with the fields below set by the content, and binds it to
// itself when it is added (Bind in its Awake).
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

#include <string>
#include <vector>

namespace bopple {

class Component;
class Scene;

class SoundOperations {
public:
    // Set by the content.
    // An object carrying one AudioSource: each one-shot is a new instance.
    Template AudioObjectPrefab;
    Ref<AudioSource> BgmIntroAudioSource;
    Ref<AudioSource> BgmLoopAudioSource;
    // Left empty, Bind sets it to the engine's mixer.
    AudioMixer* Mixer = nullptr;
    const MixerSnapshot* MuteAudioSnapshot = nullptr;
    const MixerSnapshot* DefaultAudioSnapshot = nullptr;

    // The one-shots are made in the owner's scene.
    void Bind(Component& owner);

    // A one-shot of "sound/<source>": a new instance of AudioObjectPrefab (a
    // root, where the template puts it) plays the clip at `pitch` and is
    // destroyed 0.1 s after the clip's length, whatever the pitch. It plays
    // in the mixer group `mixer` names ("SE", "Music"); left empty, in the
    // prefab's source's group.
    void PlaySound(std::string source, std::string mixer, float pitch);
    // Puts "sound/<source>" on `src` in place of its clip and plays it from
    // the start.
    void PlaySound(AudioSource& src, std::string source);
    void StopSound(AudioSource& src);
    // The one-shots this holder started that still sound fade out over
    // `seconds` (a result's fanfare and voices giving way to the title).
    void FadeOutSounds(float seconds);

    // Background music: the intro (if named) plays once at once, in place of
    // whatever the loop source played; the loop (if named) loops from the
    // moment the intro ends, or at once without an intro. Two empty names
    // change nothing.
    void PlayBgmSound(std::string intro_source, std::string loop_source);
    void StopBgmSound();

    // To the mute snapshot if `snap` is it, otherwise back to the default
    // one, over half a second.
    void ChangeAudioSnapshot(const MixerSnapshot* snap);

    static constexpr double kOneShotTailSeconds = 0.1;
    static constexpr float kSnapshotSeconds = 0.5f;

private:
    Scene* scene_ = nullptr;
    // The one-shots started, until they are gone.
    std::vector<Ref<AudioSource>> oneShots_;
};

} // namespace bopple
