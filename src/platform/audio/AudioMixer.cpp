/*
 * Works out group gains when they are asked for, not frame by frame. A transition stores the gains
 * it left, the gains it heads for, its start time and its length; Progress and OwnGain interpolate
 * between them by the clock. GroupGain then puts the mute and Master on top, so a transition needs
 * no update call.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace bopple {

namespace {
// A transition that is a microsecond short of its end is over (frame times
// are sums of doubles).
constexpr double kTimeSlack = 1e-6;
} // namespace

float GainFromDecibels(float decibels) {
    if (decibels <= kSilenceDecibels)
        return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float DecibelsFromGain(float gain) {
    if (gain <= 0.0f)
        return kSilenceDecibels;
    // A gain of 0.1 gives -20 dB; 0.00001 would give -100 and is raised to the -80 floor.
    return std::max(kSilenceDecibels, 20.0f * std::log10(gain));
}

float MixerSnapshot::GainOf(std::string_view group) const {
    for (const Level& level : levels)
        if (level.group == group)
            return level.gain;
    return 1.0f;
}

int AudioMixer::IndexOf(std::string_view group) {
    for (std::size_t i = 0; i < kGroupCount; ++i)
        if (kGroups[i] == group)
            return static_cast<int>(i);
    return -1;
}

double AudioMixer::Progress() const {
    const double elapsed = clock_.Now() - startTime_;
    // Zero seconds returns here, before the division. A new mixer has seconds_ at 0 and so counts
    // as finished.
    if (seconds_ <= 0.0 || elapsed + kTimeSlack >= seconds_)
        return 1.0;
    return std::clamp(elapsed / seconds_, 0.0, 1.0);
}

float AudioMixer::OwnGain(std::size_t group) const {
    const double t = Progress();
    return static_cast<float>(from_[group] + (to_[group] - from_[group]) * t);
}

float AudioMixer::GroupGain(std::string_view group) const {
    if (masterMuted_)
        return 0.0f;
    const float master = OwnGain(0);
    const int index = IndexOf(group);
    // Index 0 is Master itself, which must not be multiplied by its own gain twice; -1 is an
    // unknown group.
    if (index <= 0)
        return master;
    return OwnGain(static_cast<std::size_t>(index)) * master;
}

bool AudioMixer::IsTransitioning() const {
    return Progress() < 1.0;
}

void AudioMixer::TransitionToSnapshots(const std::vector<const MixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float seconds) {
    const std::size_t count = std::min(snapshots.size(), weights.size());
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        if (snapshots[i] && weights[i] > 0.0f)
            total += weights[i];
    if (total <= 0.0)
        return;

    std::array<float, kGroupCount> target{};
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        // Weights 1 and 3 on gains 1 and 0.2 give 0.25 + 0.15 = 0.4.
        double blend = 0.0;
        for (std::size_t i = 0; i < count; ++i)
            if (snapshots[i] && weights[i] > 0.0f)
                blend += weights[i] / total * snapshots[i]->GainOf(kGroups[g]);
        target[g] = static_cast<float>(blend);
    }

    // OwnGain reads to_, startTime_ and seconds_, so this comes before they change. A move from 1
    // to 0 interrupted halfway goes on from 0.5, without a jump.
    for (std::size_t g = 0; g < kGroupCount; ++g)
        from_[g] = OwnGain(g);
    to_ = target;
    startTime_ = clock_.Now();
    seconds_ = std::max(0.0, static_cast<double>(seconds));
}

} // namespace bopple
