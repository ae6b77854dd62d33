// The game manager's own copy of the sound operations.
#include "match/GameManager.h"

namespace bopple {

// The first argument picks the overload: a clip name plays through a named mixer at a pitch, while
// the overload below plays on an AudioSource the caller already holds. Both pass their arguments
// unchanged to `sound`.
void GameManager::PlaySound(const std::string& source, const std::string& mixer, float pitch) {
    sound.PlaySound(source, mixer, pitch);
}

void GameManager::PlaySound(AudioSource& src, const std::string& source) {
    sound.PlaySound(src, source);
}

void GameManager::StopSound(AudioSource& src) {
    sound.StopSound(src);
}

void GameManager::PlayBgmSound(const std::string& intro_source, const std::string& loop_source) {
    sound.PlayBgmSound(intro_source, loop_source);
}

void GameManager::StopBgmSound() {
    sound.StopBgmSound();
}

void GameManager::ChangeAudioSnapshot(const MixerSnapshot* snap) {
    sound.ChangeAudioSnapshot(snap);
}

} // namespace bopple
