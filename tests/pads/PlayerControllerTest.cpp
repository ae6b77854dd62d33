/*
 * Tests one four-button pad alone, without a match around it. A pattern number gives each button a
 * kind; a press, by finger or by program, sends that kind's score through the callback into
 * `scores`. Shown and Scores read the same layout from two sides, the visible images and the
 * scores behind them, because blanking changes only the images. Finger presses pass through the UI
 * event system and so can be blocked by a covering panel.
 */
#include "pads/PlayerController.h"
#include "content/ControllerPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEventSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace bopple {
namespace {

// The constructor body runs once all members exist, so the callback can safely capture `this` and
// append to `scores`. The pad hangs below a Canvas, and one frame must run before the first press
// because that frame wires the buttons.
struct PadTest : ::testing::Test {
    PadTest() {
        GameObject& canvas = world.scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        pad = &world.scene.Instantiate(ControllerPopupPrefab(), &canvas);
        pad->SetLocalPosition({0, -700, 0});
        controller = pad->GetComponent<PlayerController>();
        controller->SetButtonCallback([this](int score) { scores.push_back(score); });
        world.RunFrames(1); // wires the buttons before the first frame
    }
    GameObject& ButtonObject(int i) { return controller->PadButtons[i]->Object(); }
    // A person's finger going down on button i, where the button is, and up again.
    void Press(int i) {
        // The position is looked up for every press, so the pointer hits the button wherever the
        // pad has been placed.
        const glm::vec2 at = ui.CanvasPositionOf(ButtonObject(i));
        ui.PointerDown(7, at);
        ui.PointerUp(7, at);
    }
    // Which kind image each button shows: 'o', 'n', 'x', '-' (none) or '?' (several).
    std::string Shown() {
        std::string out;
        for (int i = 0; i < 4; ++i) {
            int count = 0;
            char c = '-';
            for (auto [name, mark] :
                 {std::pair{"Image_ok", 'o'}, {"Image_ng", 'n'}, {"Image_x5", 'x'}})
                if (ButtonObject(i).FindChildByText(name)->ActiveSelf()) {
                    ++count;
                    c = mark;
                }
            // A button should show at most one image; '?' makes a layout with two or more fail
            // visibly instead of reporting just the last one found.
            out += count > 1 ? '?' : c;
        }
        return out;
    }
    std::array<int, 4> Scores() {
        return {controller->GetScore(0), controller->GetScore(1), controller->GetScore(2),
                controller->GetScore(3)};
    }

    test::TestWorld world;
    // Declared after `world`, whose scene it refers to: members are built in this order and
    // destroyed in reverse.
    UiEventSystem ui{world.scene};
    GameObject* pad = nullptr;
    PlayerController* controller = nullptr;
    std::vector<int> scores;
};

TEST_F(PadTest, PatternNumbersLayOutTheKinds) {
    struct Case {
        int number;
        const char* shown;
        std::array<int, 4> scores;
    };
    // In these cases the units digit places 'o' and the tens digit 'x', counted from 1, and the
    // rest are 'n'. So 24 puts 'x' second and 'o' fourth: "nxno". With 22 both fall on the second
    // button and 'o' wins. The scores are 1 for 'o', 5 for 'x' and -5 for 'n'.
    const Case cases[] = {
        {3, "nnon", {-5, -5, 1, -5}},  {24, "nxno", {-5, 5, -5, 1}}, {41, "onnx", {1, -5, -5, 5}},
        {22, "nonn", {-5, 1, -5, -5}}, {34, "nnxo", {-5, -5, 5, 1}}, {1, "onnn", {1, -5, -5, -5}},
    };
    for (const Case& c : cases) {
        controller->SetButtonPlace(c.number);
        EXPECT_EQ(Shown(), c.shown) << c.number;
        EXPECT_EQ(Scores(), c.scores) << c.number;
    }
}

TEST_F(PadTest, BlankingHidesEveryImageButKeepsTheKinds) {
    controller->SetButtonPlace(34);
    // -1 clears the images only. Pattern 34 is "nnxo", so button 2 still scores 5 and button 0
    // still scores -5.
    controller->SetButtonPlace(-1);
    EXPECT_EQ(Shown(), "----");
    Press(2);
    Press(0);
    EXPECT_EQ(scores, (std::vector<int>{5, -5}));
}

TEST_F(PadTest, APressReportsAtOnceAndBlanksThatButton) {
    Press(1);
    EXPECT_EQ(scores, (std::vector<int>{0})) << "no kind before the first layout";
    EXPECT_EQ(controller->GetLastPushedPosition(), ButtonObject(1).Position());

    controller->SetButtonPlace(24);
    Press(3);
    // The first press has already blanked button 3, yet the second one scores 1 again, because the
    // kind outlives the image.
    Press(3);
    EXPECT_EQ(scores, (std::vector<int>{0, 1, 1})) << "every pointer-down counts, no debounce";
    EXPECT_EQ(Shown(), "nxn-");
}

TEST_F(PadTest, NothingIsPushedBeforeTheFirstPress) {
    EXPECT_EQ(controller->GetLastPushedPosition(), glm::vec3(0.0f));
}

TEST_F(PadTest, AProgramPushReportsAfterAtwentiethOfASecondWithTheKindThen) {
    controller->SetButtonPlace(2);
    controller->PushButton(1);
    EXPECT_EQ(Shown(), "n-nn") << "its images vanish at once";
    EXPECT_TRUE(scores.empty());
    world.RunFrames(2);
    EXPECT_TRUE(scores.empty());
    // The kind is read when the push lands, not when it is made. Button 1 is 'n' under pattern 1,
    // so the report is -5, and it arrives between the second and the fourth frame.
    controller->SetButtonPlace(1); // laid out anew while the push waits
    world.RunFrames(2);
    EXPECT_EQ(scores, (std::vector<int>{-5}));
    EXPECT_EQ(controller->GetLastPushedPosition(), ButtonObject(1).Position());
}

TEST_F(PadTest, TwoFingersOnTwoButtonsAreBothHeard) {
    controller->SetButtonPlace(13);
    // Neither finger is lifted, so the second press arrives while the first is still held. Pattern
    // 13 is "xnon", which scores 5 and then 1.
    ui.PointerDown(1, ui.CanvasPositionOf(ButtonObject(0)));
    ui.PointerDown(2, ui.CanvasPositionOf(ButtonObject(2)));
    EXPECT_EQ(scores, (std::vector<int>{5, 1}));
}

TEST_F(PadTest, ACoveredPadTakesNoPresses) {
    controller->SetButtonPlace(1);
    controller->SetInvalidPanel(true);
    for (int i = 0; i < 4; ++i)
        Press(i);
    EXPECT_TRUE(scores.empty());
    controller->SetInvalidPanel(false);
    Press(0);
    // The list holds this one press alone, so presses on the covered pad are dropped and not
    // delivered later.
    EXPECT_EQ(scores, (std::vector<int>{1}));
}

TEST_F(PadTest, PanelAndMeter) {
    GameObject* panel = controller->InvalidPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    controller->SetInvalidPanel(true);
    EXPECT_TRUE(panel->ActiveSelf());
    controller->SetInvalidPanel(false);
    EXPECT_FALSE(panel->ActiveSelf());

    controller->SetLevelMeter(0.35f);
    // The level goes into the image's fill amount unscaled.
    EXPECT_FLOAT_EQ(pad->FindChildByText("Image_level_base/Image_level_meter")
                        ->GetComponent<Image>()
                        ->fillAmount,
                    0.35f);
}

} // namespace
} // namespace bopple
