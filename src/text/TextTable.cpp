#include "text/MultiLanguage.h"

namespace bopple {

// clang-format off
std::vector<TextResources> GameTextTable() {
    return {
        {"HELLO", {"はろー", "HELLO"}},
        {"CHARA_0", {"ハゲ", "BOLD"}},
        {"CHARA_1", {"日焼けハゲ", "TANNED BOLD"}},
        {"CHARA_2", {"色白ハゲ", "WHITE BOLD"}},
        {"CHARA_3", {"赤っパゲ", "RED BOLD"}},
        {"CHARA_4", {"みどりハゲ", "GREEN BOLD"}},
        {"CHARA_5", {"黄ハゲ", "YELLOW BOLD"}},
        {"CHARA_6", {"青ハゲ", "BLUE BOLD"}},
        {"CHARA_7", {"紫ハゲ", "PURPLE BOLD"}},
        {"CHARA_8", {"水色ハゲ", "CYAN BOLD"}},
        {"CHARA_9", {"褐色ハゲ", "BROWN BOLD"}},
        {"CHARA_10", {"つるっぱげ", "SHINY"}},
        {"CHARA_11", {"はげちゃびん", "SKIN HEAD"}},
        {"CHARA_12", {"太っパゲ", "FAT BOLD"}},
        {"CHARA_13", {"細っパゲ", "SKINNY BOLD"}},
        {"CHARA_14", {"クリスタルパゲ", "CRYSTAL BOLD"}},
        {"CHARA_15", {"ゲーハー", "DLOB"}},
        {"DESTROY_OPPONENT", {" 撃破！", " DESTROYED!"}},
        {"CLASS_GET", {" 獲得！", " GET!"}},
        {"RETRY", {"再度挑戦しますか？", " TRY AGAIN?"}},
    };
}
// clang-format on

} // namespace bopple
