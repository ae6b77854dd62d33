#include "content/AudioContent.h"

#include "platform/audio/AudioServer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/scene/GameObject.h"

#include <utility>

namespace bopple {

// Both snapshots list the same two groups, so going from one to the other leaves no level behind.
MixerSnapshots::MixerSnapshots() {
    mute.name = "Mute";
    mute.levels = {{"Music", 0.0f}, {"SE", 0.0f}};
    normal.name = "Default";
    normal.levels = {{"Music", 1.0f}, {"SE", 1.0f}};
}

Template AudioObjectPrefab() {
    return Template{"AudioObject", [](GameObject& object) {
                        object.AddComponent<AudioSource>().mixerGroup = "SE";
                    }};
}

CopyLimit GameCopyLimit() {
    CopyLimit limit;
    // Every one-shot of the game, the long ones too (the completion screen
    // launches fireworks of 2.6 s several times a second): two copies of one
    // sound at once, as for the pushes.
    limit.shortSeconds = 5.0;
    return limit;
}

void RegisterClipCatalogue(ClipLibrary& clips) {
    // clang-format off
    const std::pair<const char*, double> catalogue[] = {
        {"click", 0.07}, {"close", 0.28}, {"getdialog", 0.695}, {"getdialog_2", 0.56},
        {"star_get", 0.24}, {"ready", 0.82}, {"go", 0.76}, {"correct", 0.115},
        {"incorrect", 0.145}, {"reverse", 0.135}, {"pop", 0.12}, {"hit", 0.315},
        {"explosion", 1.8}, {"hanadi", 0.87}, {"hanadi_forward", 0.99}, {"hanadi_goback", 4.9},
        {"game_over", 1.1}, {"you_win", 0.9}, {"you_lose", 0.91}, {"player_one_win", 1.4},
        {"player_two_win", 1.39}, {"level_up", 0.94}, {"congratulations", 1.41},
        {"fireworks", 2.59}, {"bopple_game_victory", 3.9},
        {"bopple_game_title", 16.0}, {"bopple_game_player_select_CGCG", 12.0},
        {"bopple_game_play_intro", 3.2}, {"bopple_game_play_loop", 12.8},
        {"bopple_zibzibstage_intro", 2.4}, {"bopple_zibzibstage_loop", 9.6},
    };
    // clang-format on
    for (const auto& [name, seconds] : catalogue)
        if (!clips.Has(std::string("sound/") + name))
            clips.Register(std::string("sound/") + name, seconds);
}

} // namespace bopple
