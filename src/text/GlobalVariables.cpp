/*
 * Holds the ladder of opponents as one compile-time table and derives the public arrays from it,
 * so a name, title or number is edited in a single row. Column walks the rows in order, which
 * gives every array the same index: stage 3 is row 2, so OpponentNameEn[2] is "THIRD CLASS
 * GETTER", with speed 1 and accuracy 10 at index 2 of their arrays. The row order is therefore the
 * stage order, and moving a row moves the opponent in all of them.
 */
#include "text/GlobalVariables.h"

#include <tuple>

namespace bopple {

namespace {

constexpr std::size_t kStages = GlobalVariables::kStages;

// clang-format off
constexpr auto kRoster = std::to_array<Opponent>({
    // name (Japanese, English)                class title (Japanese, English)          speed accuracy
    {{"ザコ", "WIMP"},                          {"七級", "SEVENTH CLASS"},                 1,  4},
    {{"研修生", "APPRENTICE"},                  {"五級", "FIFTH CLASS"},                   3,  5},
    {{"三級ゲッター", "THIRD CLASS GETTER"},    {"三級", "THIRD CLASS"},                   1, 10},
    {{"一般人", "ORDINARY PEOPLE"},             {"二級", "SECOND CLASS"},                  3,  6},
    {{"中級者", "INTERMEDIATE"},                {"準一級", "SEMI-FIRST CLASS"},            3,  7},
    {{"上級者", "ADVANCED"},                    {"一級", "FIRST CLASS"},                   4,  6},
    {{"スーパー上級者", "SUPER ADVANCED"},      {"初段", "FIRST GRADER"},                  3,  9},
    {{"ボプラー", "BOPPLER"},                   {"二段", "SECOND GRADER"},                 5,  7},
    {{"ボプザイル", "BOPPIXILE"},               {"三段", "THIRD GRADER"},                  4,  8},
    {{"ボプ岡ボプ男", "MICHEL BOPPLE"},         {"五段", "FIFTH GRADER"},                 10,  4},
    {{"ボッピー池田", "BOPPI IKEDA"},           {"七段", "SEVENTH GRADER"},                5,  9},
    {{"ボップルマニア", "BOPPLE MANIAC"},       {"九段", "NINTH GRADER"},                  6, 10},
    {{"ボップル部長", "BOPPLE MANAGER"},        {"師範", "EXPERT"},                        7, 10},
    {{"ボップル四天王", "BOPPLE BIG FOUR"},     {"名人", "MASTER"},                        8, 10},
    {{"ボップルキング", "BOPPLE KING"},         {"永世名人", "GRAND MASTER"},              9, 10},
    {{"ミスターX", "MISTER X"},                 {"ボップルマスター", "BOPPLE MASTER"},    10, 10},
});
// clang-format on
static_assert(std::tuple_size_v<decltype(kRoster)> == kStages, "one roster row per stage");

// Builds one array by applying `of` to each row. The explicit T(...) is needed because In returns
// a string_view, which does not convert to std::string implicitly. It reads kRoster, a
// compile-time constant, so the result does not depend on whether Roster has been initialised.
template <class T, class Of> std::array<T, kStages> Column(Of of) {
    std::array<T, kStages> column{};
    for (std::size_t row = 0; row < kStages; ++row)
        column[row] = T(of(kRoster[row]));
    return column;
}

} // namespace

const std::array<Opponent, GlobalVariables::kStages> GlobalVariables::Roster = kRoster;
// Kept outside the roster because row 0 already holds the title earned by beating stage 1.
const LocalText GlobalVariables::NoviceClass{"ノービス", "NOVICE"};

// The text columns own copies of their strings, unlike the views in Roster. They are filled during
// static initialisation, so a static initialiser in another source file must not rely on them.
const std::array<std::string, GlobalVariables::kStages> GlobalVariables::OpponentNameJp =
    Column<std::string>([](const Opponent& o) { return o.name.In(LanguageType::Japanese); });
const std::array<std::string, GlobalVariables::kStages> GlobalVariables::OpponentNameEn =
    Column<std::string>([](const Opponent& o) { return o.name.In(LanguageType::English); });
const std::array<std::string, GlobalVariables::kStages> GlobalVariables::OpponentClassJp =
    Column<std::string>([](const Opponent& o) { return o.className.In(LanguageType::Japanese); });
const std::array<std::string, GlobalVariables::kStages> GlobalVariables::OpponentClassEn =
    Column<std::string>([](const Opponent& o) { return o.className.In(LanguageType::English); });
// Speed and accuracy do not rise steadily with the stage: from stage 2 to stage 3 speed drops from
// 3 to 1 while accuracy goes from 5 to 10. Code must not assume sorted values.
const std::array<std::int32_t, GlobalVariables::kStages> GlobalVariables::OpponentSpeed =
    Column<std::int32_t>([](const Opponent& o) { return o.speed; });
const std::array<std::int32_t, GlobalVariables::kStages> GlobalVariables::OpponentAccuracy =
    Column<std::int32_t>([](const Opponent& o) { return o.accuracy; });

} // namespace bopple
