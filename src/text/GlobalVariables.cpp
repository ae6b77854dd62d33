#include "text/GlobalVariables.h"

namespace bopple {

// clang-format off
const std::array<std::string, GlobalVariables::kStages> GlobalVariables::OpponentNameJp = {
    "ザコ", "研修生", "三級ゲッター", "一般人", "中級者", "上級者", "スーパー上級者", "ボプラー",
    "ボプザイル", "ボプ岡ボプ男", "ボッピー池田", "ボップルマニア", "ボップル部長", "ボップル四天王",
    "ボップルキング", "ミスターX"};

const std::array<std::string, GlobalVariables::kStages> GlobalVariables::OpponentNameEn = {
    "WIMP", "APPRENTICE", "THIRD CLASS GETTER", "ORDINARY PEOPLE", "INTERMEDIATE", "ADVANCED",
    "SUPER ADVANCED", "BOPPLER", "BOPPIXILE", "MICHEL BOPPLE", "BOPPI IKEDA", "BOPPLE MANIAC",
    "BOPPLE MANAGER", "BOPPLE BIG FOUR", "BOPPLE KING", "MISTER X"};

const std::array<std::string, GlobalVariables::kStages> GlobalVariables::OpponentClassJp = {
    "七級", "五級", "三級", "二級", "準一級", "一級", "初段", "二段",
    "三段", "五段", "七段", "九段", "師範", "名人", "永世名人", "ボップルマスター"};

const std::array<std::string, GlobalVariables::kStages> GlobalVariables::OpponentClassEn = {
    "SEVENTH CLASS", "FIFTH CLASS", "THIRD CLASS", "SECOND CLASS", "SEMI-FIRST CLASS",
    "FIRST CLASS", "FIRST GRADER", "SECOND GRADER", "THIRD GRADER", "FIFTH GRADER",
    "SEVENTH GRADER", "NINTH GRADER", "EXPERT", "MASTER", "GRAND MASTER", "BOPPLE MASTER"};

const std::array<std::int32_t, GlobalVariables::kStages> GlobalVariables::OpponentSpeed = {
    1, 3, 1, 3, 3, 4, 3, 5, 4, 10, 5, 6, 7, 8, 9, 10};

const std::array<std::int32_t, GlobalVariables::kStages> GlobalVariables::OpponentAccuracy = {
    4, 5, 10, 6, 7, 6, 9, 7, 8, 4, 9, 10, 10, 10, 10, 10};
// clang-format on

} // namespace bopple
