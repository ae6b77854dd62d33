// A scrolling list under a dragged finger: clamped to its content, taps
// still click, drags do not, and nothing is hit outside its viewport.
#include "platform/ui/ScrollRect.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bopple {
namespace {

// Four rows fill the window exactly, so six rows leave 300 units to scroll and three leave none.
constexpr float kViewportHeight = 600.0f;
constexpr float kRow = 150.0f;

// A list of `rows` buttons of 150 units in a 600-unit window, the window's
// centre at (0, 100) of the canvas.
struct ScrollList {
    // Build runs in the body, when the members declared below are ready. Its listeners keep
    // `this`, so a ScrollList must stay where it was built and not be copied or moved.
    explicit ScrollList(int rows) { Build(rows); }

    GameObject& Ui(const char* name, GameObject& parent, glm::vec2 size, glm::vec2 at,
                   bool hit = false) {
        GameObject& o = world.scene.CreateObject(name, &parent);
        o.SetLocalPosition(glm::vec3(at, 0));
        o.AddComponent<UiRect>(size).raycastTarget = hit;
        return o;
    }
    void Build(int rows) {
        GameObject& canvas = world.scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& view = Ui("Scroll View", canvas, {800, kViewportHeight}, {0, 100});
        // A hit target itself, so that a press in the 20-unit gap between two rows still reaches
        // the list. (0, 100), where many of the drags begin, is such a gap at rest.
        GameObject& viewport = Ui("Viewport", view, {800, kViewportHeight}, {0, 0}, true);
        viewport.AddComponent<RectMask>();
        // Placed anywhere: the list puts it at its rest.
        content = &Ui("Content", viewport, {800, kRow * rows}, {0, 0});
        for (int i = 0; i < rows; ++i) {
            const std::string name = "Row" + std::to_string(i);
            // Rows run downwards from the content's top: of six, Row0 sits at 375 and Row5 at
            // -375, each in the middle of its 150-unit slot.
            GameObject& row =
                Ui(name.c_str(), *content, {700, 130}, {0, kRow * (rows * 0.5f - 0.5f - i)}, true);
            row.AddComponent<Button>().AddListener([this, name] { clicked.push_back(name); });
        }
        scroll = &view.AddComponent<ScrollRect>();
        scroll->SetParts(viewport, *content);
        world.RunFrames(1);
    }
    GameObject& Row(int i) { return *content->FindChildByText("Row" + std::to_string(i)); }
    // In the viewport's coordinates, with the position as the content's centre: six rows rest at
    // -150, and -150 + 450 gives 300.
    float ContentTop() const {
        return content->LocalPosition().y + 0.5f * content->GetComponent<UiRect>()->size.y;
    }
    // Press at `from`, move by `by` in steps, let go.
    void Drag(glm::vec2 from, glm::vec2 by) {
        ui.PointerDown(0, from);
        // The fifth move already ends at `from + by`, so the release adds no movement of its own.
        for (int i = 1; i <= 5; ++i)
            ui.PointerMove(0, from + by * (static_cast<float>(i) / 5));
        ui.PointerUp(0, from + by);
    }

    test::TestWorld world;
    // Has to stay below `world`: members are built in the order they are declared, and this one
    // takes the world's scene.
    UiEventSystem ui{world.scene};
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<std::string> clicked;
};

TEST(ScrollList, RestsWithTheTopOfTheListOnTheTopOfTheWindow) {
    ScrollList l(6);
    EXPECT_FLOAT_EQ(l.ContentTop(), 0.5f * kViewportHeight);
    EXPECT_FLOAT_EQ(l.scroll->MaxScroll(), 6 * kRow - kViewportHeight);
    EXPECT_FLOAT_EQ(l.scroll->ScrollOffset(), 0.0f);
}

TEST(ScrollList, DragsAreClampedToTheListsHeight) {
    // Six rows allow offsets from 0 to 300, so 1000 up stops at 300 and 200 down stays at 0.
    const struct {
        float up;
        float offset;
    } rows[] = {{100, 100}, {300, 300}, {1000, 300}, {-200, 0}, {-40, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.up);
        ScrollList l(6);
        l.Drag({0, 100}, {0, row.up});
        EXPECT_FLOAT_EQ(l.scroll->ScrollOffset(), row.offset);
        EXPECT_FLOAT_EQ(l.ContentTop(), 0.5f * kViewportHeight + row.offset);
        EXPECT_FALSE(l.scroll->IsDragging());
        EXPECT_TRUE(l.clicked.empty()) << "a drag clicks nothing";
        // From there, a drag back down past the top stops at the rest.
        l.Drag({0, 100}, {0, -2000});
        EXPECT_FLOAT_EQ(l.scroll->ScrollOffset(), 0.0f);
        EXPECT_FLOAT_EQ(l.ContentTop(), 0.5f * kViewportHeight);
    }
}

TEST(ScrollList, AShortListDoesNotScroll) {
    // 3 * 150 - 600 is -150; a list shorter than its window has to give 0 here, not a negative
    // range.
    ScrollList l(3);
    EXPECT_FLOAT_EQ(l.scroll->MaxScroll(), 0.0f);
    l.Drag({0, 100}, {0, 400});
    EXPECT_FLOAT_EQ(l.scroll->ScrollOffset(), 0.0f);
    EXPECT_FLOAT_EQ(l.ContentTop(), 0.5f * kViewportHeight);
}

TEST(ScrollList, AShortWobbleIsStillATapAndADragLetsGoOfTheButton) {
    ScrollList l(6);
    UiEventSystem& ui = l.ui;
    Button& button = *l.Row(1).GetComponent<Button>();
    const glm::vec2 row1 = ui.CanvasPositionOf(l.Row(1));
    // This wobble is 10 units long (6 across, 8 down) and still counts as a tap; the 60 units
    // further down count as a drag.
    l.Drag(row1, {6, -8});
    EXPECT_EQ(l.clicked, std::vector<std::string>{"Row1"});
    EXPECT_FLOAT_EQ(l.scroll->ScrollOffset(), 0.0f);

    ui.PointerDown(0, row1);
    EXPECT_TRUE(button.pressed);
    // Once the move counts as a drag the button loses its press, so the release that follows adds
    // no second click.
    ui.PointerMove(0, row1 + glm::vec2(0, 60));
    EXPECT_FALSE(button.pressed);
    ui.PointerUp(0, row1 + glm::vec2(0, 60));
    EXPECT_EQ(l.clicked.size(), 1u);
    // The full 60 units count, including those the finger covered before the move was taken for a
    // drag.
    EXPECT_FLOAT_EQ(l.scroll->ScrollOffset(), 60.0f);
}

TEST(ScrollList, NothingOutsideTheWindowIsHit) {
    ScrollList l(6);
    UiEventSystem& ui = l.ui;
    // Row 4 is below the window at rest; scrolled up it is inside.
    const glm::vec2 below = ui.CanvasPositionOf(l.Row(4));
    // Row4's centre rests at -275, and the window's bottom edge is at 100 - 300 = -200.
    EXPECT_LT(below.y, 100 - 0.5f * kViewportHeight);
    EXPECT_FALSE(ui.Click(l.Row(4)));
    EXPECT_EQ(ui.HitTest(below), nullptr);
    // Scrolled by the full 300, Row4 comes to 25, inside the window, while Row0 goes from 325 to
    // 625, past the top edge at 400.
    l.Drag({0, 100}, {0, 300});
    EXPECT_TRUE(ui.Click(l.Row(4)));
    EXPECT_FALSE(ui.Click(l.Row(0))) << "now above the window";
    EXPECT_EQ(l.clicked, std::vector<std::string>{"Row4"});
}

TEST(ScrollList, OneFingerDragsAtATime) {
    ScrollList l(6);
    UiEventSystem& ui = l.ui;
    ui.PointerDown(0, {0, 100});
    ui.PointerDown(1, {100, 100});
    ui.PointerMove(0, {0, 200});
    ui.PointerMove(1, {100, 400});
    // Finger 0 has gone 100 up; the 300 of finger 1, which came second, count for nothing.
    EXPECT_FLOAT_EQ(l.scroll->ScrollOffset(), 100.0f);
    // Lifting finger 1 must not end the drag of finger 0, which goes on to 250 - 100 = 150.
    ui.PointerUp(1, {100, 400});
    ui.PointerMove(0, {0, 250});
    EXPECT_FLOAT_EQ(l.scroll->ScrollOffset(), 150.0f);
    // A cancel ends the drag but leaves the list at 150, so the 100 down that follow bring it to
    // 50.
    ui.PointerCancel(0);
    EXPECT_FALSE(l.scroll->IsDragging());
    // A new press starts from where the list is.
    l.Drag({0, 100}, {0, -100});
    EXPECT_FLOAT_EQ(l.scroll->ScrollOffset(), 50.0f);
}

} // namespace
} // namespace bopple
