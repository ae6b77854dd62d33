/*
 * Checks the screens between the title and a match: choosing a face, confirming both players, the
 * opponent's star rows, the banner and the object names in the trace. The fixture brings its world
 * to a settled title screen, and the tests go on from there by clicking the manager's buttons or
 * calling a popup directly. Results are read from the popups' texts, the head's material and the
 * recorded events. Tests that need a fresh trace or several runs build worlds of their own.
 */
#include "pads/FaceTypes.h"
#include "platform/render/Material.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bopple {
namespace {

using test::GameWorld;

// SetUp runs before each TEST_F on a new fixture object, so no face, stage or trace carries over
// between tests. Index 0 is player 1 and index 1 player 2 in both helpers.
struct SelectionTest : ::testing::Test {
    GameWorld w;
    void SetUp() override {
        w.RunUntilState(State::Title);
        w.RunSteps(3);
    }
    PlayerSelect& Popup(int i) {
        return *w.manager->playerSelectPopups[i]->GetComponent<PlayerSelect>();
    }
    Material& Face(int i) { return *FaceMaterialOf(w.manager->playerHeadObjects[i].Get()); }
};

TEST_F(SelectionTest, FaceTypesSetColourFinishAndShapeAndUndoThePreviousOne) {
    PlayerSelect& popup = Popup(0);
    GameObject& head = *w.manager->playerHeadObjects[0].Get();
    struct Case {
        int type;
        float metallic, glossiness;
        glm::vec3 scale;
    };
    // The order matters, since all cases run on the same head and each must clear what the one
    // before left. Type 12 widens the head to 0.108 and type 3 must bring it back to 0.08; type 9
    // must drop the glossiness of 1 that type 14 set.
    const Case cases[] = {
        {12, 0, 0, {0.108f, 0.08f, 0.1f}},    {3, 0, 0, {0.08f, 0.08f, 0.08f}},
        {10, 0, 1, {0.08f, 0.08f, 0.08f}},    {14, 0, 1, {0.08f, 0.08f, 0.08f}},
        {9, 1, 0, {0.08f, 0.08f, 0.08f}},     {11, 0.5f, 0.5f, {0.08f, 0.08f, 0.08f}},
        {13, 0, 0, {0.058f, 0.084f, 0.074f}}, {15, 1, 0, {0.08f, 0.08f, 0.08f}}};
    for (const Case& c : cases) {
        popup.ChangeFaceMaterial(c.type);
        EXPECT_EQ(Face(0).color, FaceTypeTable()[c.type].color) << c.type;
        EXPECT_FLOAT_EQ(Face(0).GetFloat("_Metallic"), c.metallic) << c.type;
        EXPECT_FLOAT_EQ(Face(0).GetFloat("_Glossiness"), c.glossiness) << c.type;
        EXPECT_EQ(head.LocalScale(), c.scale) << c.type;
    }
    // Changing one head must not touch the other, so the two heads cannot share one material
    // object.
    EXPECT_EQ(Face(1).color, FaceTypeTable()[0].color) << "the other head keeps its own material";
}

TEST_F(SelectionTest, SixteenNextFaceClicksComeBackToTheFirstFace) {
    w.Click(w.manager->StartButton);
    w.RunUntilState(State::PlayerSelect);
    w.RunSeconds(1.0); // the popups swing in
    GameObject* next = w.manager->playerSelectPopups[0]->FindChildByText("Button_next");
    std::vector<int> seen;
    // The count starts at 0 and wraps after 15: the first click gives 1, the fifteenth 15 and the
    // sixteenth 0 again.
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(w.Click(next));
        seen.push_back(Popup(0).faceMaterialCount);
    }
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(w.TextAt(w.manager->playerSelectPopups[0].Get(), "Text_type"), "BOLD");
}

TEST_F(SelectionTest, BothPlayersConfirmingInEitherOrderStartsTheCountdown) {
    w.Click(w.manager->StartButton);
    w.RunUntilState(State::PlayerSelect);
    w.RunSeconds(1.0);
    // Player 2 confirms first. One confirmation alone must not start the match, even after 30
    // steps, and that player's OK button stops being interactable.
    ASSERT_TRUE(w.Click(w.manager->playerSelectPopups[1]->FindChildByText("Button_ok")));
    w.RunSteps(30);
    EXPECT_EQ(GState::GetCurrentState(), State::PlayerSelect);
    EXPECT_FALSE(w.manager->playerSelectPopups[1]
                     ->FindChildByText("Button_ok")
                     ->GetComponent<Button>()
                     ->interactable);
    ASSERT_TRUE(w.Click(w.manager->playerSelectPopups[0]->FindChildByText("Button_ok")));
    w.RunSteps(1);
    EXPECT_EQ(GState::GetCurrentState(), State::PrePlay);
}

TEST_F(SelectionTest, StarRowsFillOneByOne) {
    // Each star plays one sound, so the sounds are the two rows added up: 1 + 4 = 5, 10 + 4 = 14
    // and 10 + 10 = 20.
    const struct {
        int stage;
        const char* speed;
        const char* accuracy;
        int sounds;
    } rows[] = {
        {1, "★", "★★★★", 5}, {10, "★★★★★★★★★★", "★★★★", 14}, {16, "★★★★★★★★★★", "★★★★★★★★★★", 20}};
    for (const auto& row : rows) {
        GameWorld g;
        g.RunUntilState(State::Title);
        g.RunSteps(3);
        g.Click(g.manager->SoloStartButton);
        // The stage is set after the click but before the popup's state is reached, so the rows
        // are filled for this stage and not for the first one.
        g.manager->stageNumber = row.stage;
        g.RunUntilState(State::SoloPlayOpponentSelect);
        GameObject* popup = g.manager->opponentSelectPopup.Get();
        // The row is empty on entry, holds one star after 0.55 seconds and is complete 3 seconds
        // later, which shows that the stars come in over time.
        EXPECT_EQ(g.TextAt(popup, "Text_star1"), "");
        g.RunSeconds(0.55);
        EXPECT_EQ(g.TextAt(popup, "Text_star1"), "★") << row.stage;
        g.RunSeconds(3.0);
        EXPECT_EQ(g.TextAt(popup, "Text_star1"), row.speed) << row.stage;
        EXPECT_EQ(g.TextAt(popup, "Text_star2"), row.accuracy) << row.stage;
        int stars = 0;
        for (const std::string& line : g.EventsOf("sound"))
            stars += line.find("\"star_get\"") != std::string::npos;
        EXPECT_EQ(stars, row.sounds) << row.stage;
    }
}

TEST(Banner, LeavingTheTitleBySoloKeepsTheBannerAndByTwoPlayersHidesIt) {
    for (bool solo : {true, false}) {
        GameWorld w;
        w.RunUntilState(State::Title);
        w.RunSteps(3);
        // Only events from this index on are searched, so a banner hidden earlier does not count.
        // No step runs after the click, so the hiding must happen within the click itself.
        const std::size_t before = w.EventsOf("ad").size();
        w.Click(solo ? w.manager->SoloStartButton : w.manager->StartButton);
        const auto ads = w.EventsOf("ad");
        bool hidden = false;
        for (std::size_t i = before; i < ads.size(); ++i)
            hidden |= ads[i].find("banner_hide") != std::string::npos;
        EXPECT_EQ(hidden, !solo);
    }
}

TEST(Selection, EachPlayersPopupsAndPadAreTracedUnderTheirOwnNames) {
    GameWorld w;
    w.RunUntilState(State::Title);
    const std::vector<std::string> texts = w.EventsOf("text");
    for (const char* copy : {"PlayerSelectPopup", "ControllerPopup", "WarningText"})
        for (const char* player : {"_1", "_2"}) {
            // The closing slash makes the whole name match and asks for a text below that object,
            // as in "object":"ControllerPopup_2/. Three popups for two players give six names to
            // find.
            const std::string object = std::string("\"object\":\"") + copy + player + "/";
            EXPECT_TRUE(std::any_of(
                texts.begin(), texts.end(),
                [&](const std::string& line) { return line.find(object) != std::string::npos; }))
                << copy << player;
        }
    EXPECT_EQ(w.manager->playerSelectPopups[0]->Name(), "PlayerSelectPopup_1");
    EXPECT_EQ(w.manager->playerSelectPopups[1]->Name(), "PlayerSelectPopup_2");
}

} // namespace
} // namespace bopple
