#include "content/AudioContent.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/scene/GameObject.h"

#include <utility>

namespace bopple {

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

void RegisterClipCatalogue(ClipLibrary& clips) {
    // clang-format off
    const std::pair<const char*, double> catalogue[] = {
        {"click", 0.12}, {"close", 0.2}, {"getdialog", 0.6}, {"getdialog_2", 0.5},
        {"star_get", 0.25}, {"ready", 0.8}, {"go", 0.6}, {"correct", 0.15},
        {"incorrect", 0.3}, {"reverse", 0.2}, {"pop", 0.3}, {"hit", 0.4},
        {"explosion", 1.4}, {"hanadi", 1.0}, {"hanadi_forward", 1.0}, {"hanadi_goback", 1.2},
        {"game_over", 1.6}, {"you_win", 1.3}, {"you_lose", 1.3}, {"player_one_win", 1.6},
        {"player_two_win", 1.6}, {"level_up", 1.2}, {"congratulations", 1.8},
        {"fireworks", 1.5}, {"bopple_game_victory", 4.0},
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
