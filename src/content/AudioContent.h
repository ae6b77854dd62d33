#pragma once
// The match scene's audio content: the one-shot sound template, the clip
// catalogue, the copy limit and the mixer's two snapshots.
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioServer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace bopple {

class ClipLibrary;

// Holds the mixer snapshots for as long as the scene lives.
class MixerSnapshots : public Component {
public:
    MixerSnapshots();
    MixerSnapshot mute;
    MixerSnapshot normal;
};

// An object with one audio source in the "SE" group: one per one-shot.
Template AudioObjectPrefab();

// Every clip the game plays, with its length: what the silent layer plays
// when no sound files are there to read.
void RegisterClipCatalogue(ClipLibrary& clips);

// How many copies of one one-shot sound at once, long ones included.
CopyLimit GameCopyLimit();

} // namespace bopple
