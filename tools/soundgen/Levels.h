#pragma once
// The game's mix, in one place: a target loudness for each mixer group, and
// where each clip sits against its group's target. Every clip is scaled to
// its level when it is made, so the mixer's groups play at gain 1.
//
// Music is measured over the whole piece (its loop's integrated loudness;
// an intro takes its loop's gain, so the two join at one level). A sound
// effect is measured at its loudest 400 ms, which is what is heard when it
// plays over the music.
#include "Sound.h"

#include <string>
#include <vector>

namespace soundgen {

enum class MixerGroup { Music, SE };

// Target loudness of each group, in LUFS.
double GroupTargetLufs(MixerGroup group);

struct ClipLevel {
    std::string name;
    MixerGroup group = MixerGroup::SE;
    // LU above (or, negative, below) the group's target.
    double offsetLu = 0.0;
    // For an intro: the loop whose gain it takes.
    std::string levelledWith;

    double TargetLufs() const { return GroupTargetLufs(group) + offsetLu; }
};

// Every clip's level; nullptr for a name that has none.
const std::vector<ClipLevel>& ClipLevels();
const ClipLevel* LevelOf(const std::string& name);

// No clip's peak goes past this (-1.9 dBFS, so that it stays under -1 dBFS
// once encoded): a clip that cannot reach its target below it is left
// quieter (and its test says so).
constexpr float kPeakCeiling = 0.8f;

// The loudness a clip is measured at, by its group's measure.
double MeasuredLufs(const ClipLevel& level, const Samples& samples);
// The gain that takes `samples` to its level, held under the ceiling.
float GainToLevel(const ClipLevel& level, const Samples& samples);

} // namespace soundgen
