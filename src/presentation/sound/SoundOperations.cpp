/*
 * Plays one-shot sounds on throwaway objects made from a prefab, and music on two lasting sources,
 * an intro and a loop. Binding must come first for one-shots and their fades, which do nothing
 * without a scene; music works from its own sources. One-shots are remembered by reference so that
 * a later fade can reach those still playing.
 */
#include "presentation/sound/SoundOperations.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioServer.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/trace/Trace.h"
#include "platform/tween/TweenRunner.h"

namespace bopple {

namespace {

const AudioClip* LoadSound(Services& services, const std::string& source) {
    return services.audio.Clips().Load("sound/" + source);
}

double LengthOf(const AudioClip* clip) {
    return clip ? clip->lengthSeconds : 0.0;
}

} // namespace

void SoundOperations::Bind(Component& owner) {
    scene_ = &owner.GetScene();
    // A mixer set beforehand is kept.
    if (!Mixer)
        Mixer = &owner.GetServices().audio.Mixer();
}

void SoundOperations::PlaySound(std::string source, std::string mixer, float pitch) {
    if (!scene_ || !AudioObjectPrefab)
        return;
    const AudioClip* clip = LoadSound(scene_->GetServices(), source);
    if (!clip)
        return;
    GameObject& object = scene_->Instantiate(AudioObjectPrefab);
    AudioSource* audio = object.GetComponentInChildren<AudioSource>(true);
    // An instance without a source has nothing to play, so it goes at once and is never
    // remembered.
    if (!audio) {
        scene_->Destroy(object);
        return;
    }
    audio->SetClip(clip);
    if (!mixer.empty())
        audio->mixerGroup = std::move(mixer);
    const double length = LengthOf(clip);
    audio->SetPitch(pitch);
    audio->Play();
    scene_->Destroy(object, length + kOneShotTailSeconds);
    // References whose source is gone are dropped with each new sound, which keeps the list from
    // growing all match long.
    std::erase_if(oneShots_, [](const Ref<AudioSource>& s) { return !s.Get(); });
    oneShots_.push_back(scene_->RefTo(*audio));
}

void SoundOperations::FadeOutSounds(float seconds) {
    if (!scene_)
        return;
    for (const Ref<AudioSource>& ref : oneShots_)
        if (AudioSource* audio = ref.Get(); audio && audio->IsPlaying()) {
            // The callback runs on later frames, after the list is cleared, so it holds its own
            // reference and looks the source up at each step.
            const Ref<AudioSource> kept = ref;
            scene_->Tweens().Value(audio->Object(), audio->volume, 0.0f, seconds, Ease::Linear,
                                   [kept](float v) {
                                       if (AudioSource* a = kept.Get())
                                           a->volume = v;
                                   });
        }
    // A second fade therefore leaves sounds already fading alone; their objects still go at the
    // time set when they started.
    oneShots_.clear();
}

void SoundOperations::PlaySound(AudioSource& src, std::string source) {
    src.SetClip(LoadSound(src.GetServices(), source));
    src.Play();
}

void SoundOperations::StopSound(AudioSource& src) {
    src.Stop();
}

void SoundOperations::PlayBgmSound(std::string intro_source, std::string loop_source) {
    // With neither name given, the current music plays on and nothing is traced.
    if (intro_source.empty() && loop_source.empty())
        return;
    AudioSource* intro = BgmIntroAudioSource.Get();
    AudioSource* loop = BgmLoopAudioSource.Get();
    double delay = 0.0;
    if (!intro_source.empty()) {
        // The old loop must stop here, or it would sound over the new intro.
        if (loop)
            loop->Stop();
        if (intro) {
            const AudioClip* clip = LoadSound(intro->GetServices(), intro_source);
            intro->SetClip(clip);
            intro->Play();
            // The loop is scheduled this far ahead: an 8 second intro gives 8. A clip that fails
            // to load gives 0, so the loop does not wait.
            delay = LengthOf(clip);
        }
    }
    if (!loop_source.empty() && loop) {
        loop->SetClip(LoadSound(loop->GetServices(), loop_source));
        loop->loop = true;
        loop->PlayScheduled(delay);
    }
    Services* services = scene_  ? &scene_->GetServices()
                         : intro ? &intro->GetServices()
                         : loop  ? &loop->GetServices()
                                 : nullptr;
    if (services)
        services->trace.Emit("music", {{"intro", intro_source}, {"loop", loop_source}});
}

void SoundOperations::StopBgmSound() {
    if (AudioSource* intro = BgmIntroAudioSource.Get())
        intro->Stop();
    if (AudioSource* loop = BgmLoopAudioSource.Get())
        loop->Stop();
}

void SoundOperations::ChangeAudioSnapshot(const MixerSnapshot* snap) {
    if (!Mixer)
        return;
    // The null test matters when the mute snapshot is not set: null would equal it and mute the
    // game. Whatever is not the mute snapshot leads to the default one.
    const bool mute = snap != nullptr && snap == MuteAudioSnapshot;
    Mixer->TransitionToSnapshots({MuteAudioSnapshot, DefaultAudioSnapshot},
                                 {mute ? 1.0f : 0.0f, mute ? 0.0f : 1.0f}, kSnapshotSeconds);
}

} // namespace bopple
