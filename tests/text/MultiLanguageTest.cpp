/*
 * Checks the game's texts in Japanese and English, from the lookup by ID to the label on screen.
 * The fixture loads the game's text table into one lookup tied to a test device; the tests change
 * that device's language and ask the same lookup again, so the answer has to follow the device at
 * each call. The last test needs no fixture, since it reads the opponent tables and constants
 * directly.
 */
#include "text/MultiLanguage.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "text/GlobalVariables.h"
#include "text/LocalizeUITextArea.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

struct TextTest : ::testing::Test {
    TextTest() { lookup.SetResources(GameTextTable()); }
    test::TestWorld world;
    // Declared after world, because members are built in order and this one is initialised from
    // world's device.
    MultiLanguage lookup{world.services.device};
};

TEST_F(TextTest, NonPicksJapaneseOnlyOnAJapaneseDevice) {
    // "ja_JP" has to count as Japanese while "jav" must not, so comparing only the first two
    // letters would fail here.
    const std::pair<const char*, const char*> devices[] = {
        {"ja", "赤っパゲ"}, {"ja_JP", "赤っパゲ"}, {"en", "RED BOLD"},  {"fr", "RED BOLD"},
        {"zh", "RED BOLD"}, {"ko", "RED BOLD"},    {"jav", "RED BOLD"},
    };
    for (auto [code, expected] : devices) {
        world.services.device.SetLanguage(code);
        EXPECT_EQ(lookup.GetText("CHARA_3", LanguageType::NON), expected) << code;
    }
}

TEST_F(TextTest, AnExplicitLanguageWinsOverTheDevice) {
    // With a Japanese device, the English answer below can only come from the explicit argument.
    world.services.device.SetLanguage("ja");
    EXPECT_EQ(lookup.GetText("CHARA_3", LanguageType::English), "RED BOLD");
    EXPECT_EQ(lookup.GetText("CHARA_3", LanguageType::Japanese), "赤っパゲ");
    // A language beyond the two the texts have falls back to English.
    for (LanguageType t : {LanguageType::MAX_LANGUAGE, static_cast<LanguageType>(4)})
        EXPECT_EQ(lookup.GetText("RETRY", t), " TRY AGAIN?");
}

TEST_F(TextTest, TheTableInBothLanguages) {
    const struct {
        const char* id;
        const char* jp;
        const char* en;
    } rows[] = {
        {"HELLO", "はろー", "HELLO"},
        {"CHARA_0", "ハゲ", "BOLD"},
        {"CHARA_10", "つるっぱげ", "SHINY"},
        {"CHARA_15", "ゲーハー", "DLOB"},
        {"DESTROY_OPPONENT", " 撃破！", " DESTROYED!"},
        {"CLASS_GET", " 獲得！", " GET!"},
        {"RETRY", "再度挑戦しますか？", " TRY AGAIN?"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(lookup.GetText(row.id, LanguageType::Japanese), row.jp);
        EXPECT_EQ(lookup.GetText(row.id, LanguageType::English), row.en);
    }
    // Stops the test if the size is wrong, before the loop indexes the table. CHARA_0 to CHARA_15
    // must lie in order at indices 1 to 16, so CHARA_15 is at 16.
    ASSERT_EQ(lookup.resources.size(), 20u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(lookup.resources[static_cast<std::size_t>(i) + 1].ID,
                  "CHARA_" + std::to_string(i));
}

TEST_F(TextTest, UnknownIdsAreNotFound) {
    // IDs match exactly: wrong case, one past the last character, an empty ID and a trailing space
    // all give the placeholder text.
    for (const char* id : {"chara_3", "CHARA_16", "", "CHARA_3 "})
        EXPECT_EQ(lookup.GetText(id, LanguageType::NON), "Text Not Found!！") << id;
}

TEST_F(TextTest, LocalizedUiTextsSetThemselvesOnceWhenCreated) {
    for (auto [code, expected] : {std::pair{"ja", "スタート"}, {"en", "START"}, {"ko", "START"}}) {
        // Set before the component exists, since the text is chosen on creation; each language
        // therefore gets a fresh label.
        world.services.device.SetLanguage(code);
        GameObject& label = world.scene.CreateObject("label");
        Text& text = label.AddComponent<Text>();
        label.AddComponentWith<LocalizeUITextArea>([](LocalizeUITextArea& l) {
            l.strEn = "START";
            l.strJp = "スタート";
        });
        // No frame is run in between, so the text must already be set when AddComponentWith
        // returns.
        EXPECT_EQ(text.GetText(), expected) << code;
    }
}

TEST(Roster, StageRowsInBothLanguages) {
    EXPECT_EQ(GlobalVariables::OpponentNameJp[7], "ボプラー");
    EXPECT_EQ(GlobalVariables::OpponentClassJp[7], "二段");
    EXPECT_EQ(GlobalVariables::OpponentNameEn[7], "BOPPLER");
    EXPECT_EQ(GlobalVariables::OpponentClassEn[7], "SECOND GRADER");
    EXPECT_EQ(GlobalVariables::OpponentNameEn[0], "WIMP");
    EXPECT_EQ(GlobalVariables::OpponentClassEn[15], "BOPPLE MASTER");
    // Rows 9 and 2 sit at opposite ends: speed 10 with accuracy 4, and speed 1 with accuracy 10.
    // The loop holds every stage within those same limits.
    EXPECT_EQ(GlobalVariables::OpponentSpeed[9], 10);
    EXPECT_EQ(GlobalVariables::OpponentAccuracy[9], 4);
    EXPECT_EQ(GlobalVariables::OpponentSpeed[2], 1);
    EXPECT_EQ(GlobalVariables::OpponentAccuracy[2], 10);
    for (int row = 0; row < GlobalVariables::kStages; ++row) {
        EXPECT_GE(GlobalVariables::OpponentSpeed[row], 1);
        EXPECT_LE(GlobalVariables::OpponentSpeed[row], 10);
        EXPECT_GE(GlobalVariables::OpponentAccuracy[row], 4);
        EXPECT_LE(GlobalVariables::OpponentAccuracy[row], 10);
    }
    EXPECT_EQ(GlobalVariables::NO_BUTTON, 0);
    EXPECT_EQ(GlobalVariables::OK_BUTTON, 1);
    EXPECT_EQ(GlobalVariables::NG_BUTTON, 2);
    EXPECT_EQ(GlobalVariables::X5_BUTTON, 3);
    EXPECT_EQ(GlobalVariables::PlayerMode, Mode::VsPlay);
}

} // namespace
} // namespace bopple
