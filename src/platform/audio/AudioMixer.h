#pragma once
// The mixer: three groups, "Master" above "Music" and "SE". Each group has a
// linear gain. A snapshot names a gain for groups; the mixer moves from the
// gains it has now to a weighted blend of snapshots over some seconds of game
// time, linearly in gain.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bopple {

class Clock;

// Decibels to a linear gain; kSilenceDecibels and below is silence (0).
float GainFromDecibels(float decibels);
// A linear gain to decibels; silence is kSilenceDecibels.
float DecibelsFromGain(float gain);
inline constexpr float kSilenceDecibels = -80.0f;

struct MixerSnapshot {
    struct Level {
        std::string group;
        float gain = 1.0f; // linear; GainFromDecibels for levels in dB
    };

    std::string name;
    // Groups it does not name are at gain 1.
    std::vector<Level> levels;

    float GainOf(std::string_view group) const;
};

class AudioMixer {
public:
    static constexpr std::string_view kMaster = "Master";
    static constexpr std::string_view kMusic = "Music";
    static constexpr std::string_view kSE = "SE";

    explicit AudioMixer(const Clock& clock) : clock_(clock) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Moves every group from its gain now to the blend of the snapshots by
    // weight (weights are taken relative to their sum) over `seconds` of game
    // time; at once for 0 seconds. Null snapshots are skipped; without a
    // positive weight nothing changes.
    void TransitionToSnapshots(const std::vector<const MixerSnapshot*>& snapshots,
                               const std::vector<float>& weights, float seconds);

    // The linear gain a sound in this group is heard at now: the group's own
    // gain times Master's ("Master" itself: its own gain). A group the mixer
    // does not have goes straight to Master.
    float GroupGain(std::string_view group) const;
    bool IsTransitioning() const;

    // Mute (the player's choice: --mute, the M key) holds Master at 0, above
    // the snapshots: transitions go on underneath and are heard again, where
    // they are by then, when unmuted.
    void SetMasterMuted(bool muted) { masterMuted_ = muted; }
    bool IsMasterMuted() const { return masterMuted_; }

private:
    static constexpr std::size_t kGroupCount = 3;
    static constexpr std::array<std::string_view, kGroupCount> kGroups{kMaster, kMusic, kSE};

    // Index into kGroups, or -1.
    static int IndexOf(std::string_view group);
    // How far the transition is, from 0 to 1.
    double Progress() const;
    float OwnGain(std::size_t group) const;

    const Clock& clock_;
    std::array<float, kGroupCount> from_{1.0f, 1.0f, 1.0f};
    std::array<float, kGroupCount> to_{1.0f, 1.0f, 1.0f};
    double startTime_ = 0.0;
    double seconds_ = 0.0;
    bool masterMuted_ = false;
};

} // namespace bopple
