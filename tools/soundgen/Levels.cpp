#include "Levels.h"

#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double GroupTargetLufs(MixerGroup group) {
    switch (group) {
    case MixerGroup::Music: return -17.0;
    case MixerGroup::SE: return -15.0;
    }
    return -15.0;
}

const std::vector<ClipLevel>& ClipLevels() {
    using enum MixerGroup;
    static const std::vector<ClipLevel> kLevels = {
        // The music: each piece at the group's level; the title, which plays
        // slowed down to a random pitch (down to 0.3), above it, so that it
        // is heard as loud as the other screens at its lowest.
        {"bopple_game_title", Music, 3.3, {}},
        {"bopple_game_player_select_CGCG", Music, 0.0, {}},
        {"bopple_game_play_loop", Music, 0.0, {}},
        {"bopple_game_play_intro", Music, 0.0, "bopple_game_play_loop"},
        {"bopple_zibzibstage_loop", Music, 0.0, {}},
        {"bopple_zibzibstage_intro", Music, 0.0, "bopple_zibzibstage_loop"},
        // Buttons and dialogs: light touches over the music.
        {"click", SE, -3.0, {}},
        {"close", SE, -3.0, {}},
        // The ball's last dash (getdialog, then pop) is most of what is heard
        // while a match ends: up with the other screens.
        {"pop", SE, -1.5, {}},
        {"getdialog", SE, -0.5, {}},
        {"getdialog_2", SE, -2.0, {}},
        // Two stars at a time, four times a second.
        {"star_get", SE, -7.0, {}},
        // The pushes: both players, six times a second each, under the music.
        {"correct", SE, -7.0, {}},
        {"reverse", SE, -9.0, {}},
        {"incorrect", SE, -5.0, {}},
        // The announcer: "go" is the punch of the countdown.
        {"ready", SE, 1.0, {}},
        {"go", SE, 3.0, {}},
        {"game_over", SE, 2.0, {}},
        {"you_win", SE, 2.0, {}},
        {"you_lose", SE, 2.0, {}},
        {"player_one_win", SE, 3.0, {}},
        {"player_two_win", SE, 3.0, {}},
        // Each speaks over music: 6 LU and more above it ("level up" over the
        // fanfare that starts with it, "congratulations" over the fireworks).
        {"level_up", SE, 3.5, {}},
        {"congratulations", SE, 1.0, {}},
        // The bursts and the result.
        {"hit", SE, 1.0, {}},
        {"explosion", SE, 1.0, {}},
        {"hanadi", SE, 0.0, {}},
        {"hanadi_forward", SE, 0.0, {}},
        {"hanadi_goback", SE, -1.0, {}},
        {"fireworks", SE, -8.0, {}},
        {"bopple_game_victory", SE, 1.5, {}},
    };
    return kLevels;
}

const ClipLevel* LevelOf(const std::string& name) {
    const std::vector<ClipLevel>& levels = ClipLevels();
    const auto it = std::find_if(levels.begin(), levels.end(),
                                 [&](const ClipLevel& level) { return level.name == name; });
    return it == levels.end() ? nullptr : &*it;
}

double MeasuredLufs(const ClipLevel& level, const Samples& samples) {
    return level.group == MixerGroup::Music ? IntegratedLufs(samples) : MaxMomentaryLufs(samples);
}

float GainToLevel(const ClipLevel& level, const Samples& samples) {
    const double measured = MeasuredLufs(level, samples);
    const float peak = Peak(samples);
    if (measured <= kSilentLufs || peak <= 0.0f)
        return 1.0f;
    const auto gain = static_cast<float>(std::pow(10.0, (level.TargetLufs() - measured) / 20.0));
    return std::min(gain, kPeakCeiling / peak);
}

} // namespace soundgen
