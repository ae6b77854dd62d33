// Pointers on the canvas: what is hit, who hears the press, when a button
// clicks.
#include "platform/ui/UiEventSystem.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/BlockingPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace bopple {
namespace {

using Heard = std::vector<std::string>;

class UiPointers : public ::testing::Test {
protected:
    GameObject& MakeCanvas() {
        GameObject& c = scene.CreateObject("Canvas");
        c.AddComponent<Canvas>();
        // Turned and shrunk like a canvas that follows a camera looking down.
        // Hit testing is done relative to the canvas, so none of this shows.
        c.SetLocalPosition({3.0f, 6.0f, -2.0f});
        c.SetLocalEuler({90.0f, 0.0f, 0.0f});
        c.SetLocalScale(glm::vec3(0.005f));
        return c;
    }

    GameObject& Rect(const char* name, glm::vec2 position, glm::vec2 size,
                     GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent ? parent : &canvas);
        o.SetLocalPosition(glm::vec3(position, 0.0f));
        o.AddComponent<UiRect>(size);
        return o;
    }

    // A button whose clicks are written down as "Name:click".
    Button& MakeButton(const char* name, glm::vec2 position, glm::vec2 size,
                       GameObject* parent = nullptr) {
        Button& button = Rect(name, position, size, parent).AddComponent<Button>();
        const std::string line = std::string(name) + ":click";
        button.AddListener([this, line] { heard.push_back(line); });
        return button;
    }

    // A trigger entry written down as "Name:down", "Name:up" or "Name:click".
    void Listen(GameObject& o, PointerEventKind kind) {
        PointerTrigger* trigger = o.GetComponent<PointerTrigger>();
        if (!trigger)
            trigger = &o.AddComponent<PointerTrigger>();
        const char* what = kind == PointerEventKind::PointerDown ? ":down"
                           : kind == PointerEventKind::PointerUp ? ":up"
                                                                 : ":click";
        const std::string line = o.Name() + what;
        trigger->triggers.push_back({kind, [this, line] {
                                         heard.push_back(line);
                                     }});
    }

    GameObject& MakePanel(const char* name, glm::vec2 position, glm::vec2 size) {
        GameObject& panel = Rect(name, position, size);
        panel.AddComponent<BlockingPanel>();
        // Invisible, and still catching pointers.
        panel.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
        return panel;
    }

    // What was heard since the last call.
    Heard TakeHeard() { return std::exchange(heard, {}); }

    std::string HitName(glm::vec2 at) const {
        const GameObject* hit = ui.HitTest(at);
        return hit ? hit->Name() : "";
    }

    Heard heard;
    Services services;
    Scene scene{services};
    GameObject& canvas = MakeCanvas();
    UiEventSystem ui{scene};
};

TEST_F(UiPointers, FindsTheCanvas) {
    EXPECT_EQ(ui.CanvasObject(), &canvas);
    canvas.SetActive(false);
    EXPECT_EQ(ui.CanvasObject(), nullptr);
    canvas.SetActive(true);
    EXPECT_EQ(ui.CanvasObject(), &canvas);
}

TEST_F(UiPointers, ButtonClicksOnReleaseNotOnDown) {
    Button& ok = MakeButton("Ok", {0.0f, -300.0f}, {400.0f, 150.0f});

    ui.PointerDown(0, {150.0f, -360.0f});
    EXPECT_TRUE(ok.pressed);
    EXPECT_EQ(TakeHeard(), Heard{});

    ui.PointerUp(0, {-190.0f, -230.0f});
    EXPECT_FALSE(ok.pressed);
    EXPECT_EQ(TakeHeard(), Heard{"Ok:click"});

    // The pointer is up: a second release is nothing.
    ui.PointerUp(0, {0.0f, -300.0f});
    EXPECT_EQ(TakeHeard(), Heard{});
    EXPECT_EQ(ui.PointersDown(), 0u);
}

TEST_F(UiPointers, ReleaseOffTheButtonDoesNotClick) {
    Button& ok = MakeButton("Ok", {0.0f, 0.0f}, {400.0f, 150.0f});
    const glm::vec2 on{0.0f, 0.0f};
    const glm::vec2 off{0.0f, 200.0f};

    ui.PointerDown(0, on);
    ui.PointerMove(0, off);
    EXPECT_FALSE(ok.pressed) << "a button looks pressed only while the pointer is over it";
    ui.PointerMove(0, on);
    EXPECT_TRUE(ok.pressed);
    ui.PointerMove(0, off);
    ui.PointerUp(0, off);
    EXPECT_FALSE(ok.pressed);
    EXPECT_EQ(TakeHeard(), Heard{});

    // Down off it and up on it is no click either.
    ui.PointerDown(0, off);
    ui.PointerUp(0, on);
    EXPECT_EQ(TakeHeard(), Heard{});

    // A cancelled press does not click.
    ui.PointerDown(0, on);
    ui.PointerCancel(0);
    EXPECT_FALSE(ok.pressed);
    ui.PointerUp(0, on);
    EXPECT_EQ(TakeHeard(), Heard{});

    // And a clean press afterwards still does.
    ui.PointerDown(0, on);
    ui.PointerUp(0, on);
    EXPECT_EQ(TakeHeard(), Heard{"Ok:click"});
}

TEST_F(UiPointers, TriggersFireOnDownAndUpAndClickOnRelease) {
    GameObject& pad = Rect("Pad", {0.0f, 0.0f}, {300.0f, 300.0f});
    Listen(pad, PointerEventKind::PointerDown);
    Listen(pad, PointerEventKind::PointerUp);
    Listen(pad, PointerEventKind::PointerClick);
    // A face on the pad with no trigger of its own: the pad hears it.
    Rect("Face", {50.0f, 0.0f}, {100.0f, 100.0f}, &pad);
    // A badge with only a click entry: a down on it still reaches the pad.
    GameObject& badge = Rect("Badge", {-100.0f, 100.0f}, {60.0f, 60.0f}, &pad);
    Listen(badge, PointerEventKind::PointerClick);

    ui.PointerDown(0, {50.0f, 0.0f});
    EXPECT_EQ(TakeHeard(), Heard{"Pad:down"}) << "fires on down, before any release";
    ui.PointerUp(0, {-120.0f, -120.0f});
    EXPECT_EQ(TakeHeard(), (Heard{"Pad:up", "Pad:click"}));

    // Released off the pad: the up still goes to the pad, the click does not.
    ui.PointerDown(0, {0.0f, 0.0f});
    ui.PointerUp(0, {0.0f, 400.0f});
    EXPECT_EQ(TakeHeard(), (Heard{"Pad:down", "Pad:up"}));

    ui.PointerDown(0, {-100.0f, 100.0f});
    ui.PointerUp(0, {-100.0f, 100.0f});
    EXPECT_EQ(TakeHeard(), (Heard{"Pad:down", "Pad:up", "Badge:click"}));
}

TEST_F(UiPointers, BlockingPanelCatchesThePointer) {
    GameObject& pad = Rect("Pad", {-200.0f, 0.0f}, {300.0f, 300.0f});
    Listen(pad, PointerEventKind::PointerDown);
    Button& ok = MakeButton("Ok", {200.0f, 0.0f}, {300.0f, 150.0f});
    GameObject& panel = MakePanel("Panel", {0.0f, 0.0f}, Canvas::kDesignSize);

    for (const glm::vec2 at : {glm::vec2(-200.0f, 0.0f), glm::vec2(200.0f, 0.0f)}) {
        ui.PointerDown(0, at);
        EXPECT_FALSE(ok.pressed);
        ui.PointerUp(0, at);
    }
    EXPECT_EQ(TakeHeard(), Heard{});
    EXPECT_EQ(HitName({200.0f, 0.0f}), "Panel");

    panel.SetActive(false);
    ui.PointerDown(0, {-200.0f, 0.0f});
    ui.PointerUp(0, {-200.0f, 0.0f});
    ui.PointerDown(0, {200.0f, 0.0f});
    ui.PointerUp(0, {200.0f, 0.0f});
    EXPECT_EQ(TakeHeard(), (Heard{"Pad:down", "Ok:click"}));
}

TEST_F(UiPointers, TopMostIsTheOneDrawnLast) {
    GameObject& back = Rect("Back", {0.0f, 0.0f}, {600.0f, 600.0f});
    Rect("BackChild", {100.0f, 0.0f}, {200.0f, 200.0f}, &back);
    GameObject& front = Rect("Front", {250.0f, 0.0f}, {200.0f, 200.0f});
    Rect("FrontChild", {0.0f, 0.0f}, {50.0f, 50.0f}, &front);
    // A label drawn over the back that pointers go through.
    Rect("Label", {-200.0f, 0.0f}, {100.0f, 100.0f}).GetComponent<UiRect>()->raycastTarget = false;

    struct Case {
        glm::vec2 at;
        const char* hit;
    };
    const Case cases[] = {
        {{-200.0f, 0.0f}, "Back"},    // under a label that is not a raycast target
        {{50.0f, 0.0f}, "BackChild"}, // a child over its parent
        {{175.0f, 0.0f}, "Front"},    // a later sibling over an earlier one's child
        {{250.0f, 20.0f}, "FrontChild"},
        {{325.0f, 0.0f}, "Front"}, // only the front is there
        {{400.0f, 0.0f}, ""},      // nothing at all
        {{0.0f, 299.0f}, "Back"},
        {{0.0f, 301.0f}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(c.at), c.hit) << "at " << c.at.x << ", " << c.at.y;
}

TEST_F(UiPointers, InactiveAndDestroyedObjectsAreNotHit) {
    Button& ok = MakeButton("Ok", {0.0f, 0.0f}, {300.0f, 300.0f});
    GameObject& popup = MakePanel("Popup", {0.0f, 0.0f}, {500.0f, 500.0f});
    popup.SetActive(false);
    GameObject& holder = scene.CreateObject("Holder", &canvas);
    holder.SetActive(false);
    Rect("Cover", {0.0f, 0.0f}, {500.0f, 500.0f}, &holder);
    GameObject& doomed = Rect("Doomed", {0.0f, 0.0f}, {500.0f, 500.0f});
    scene.Destroy(doomed);

    EXPECT_EQ(HitName({0.0f, 0.0f}), "Ok");
    EXPECT_TRUE(ui.Click(ok.Object()));

    popup.SetActive(true);
    EXPECT_EQ(HitName({0.0f, 0.0f}), "Popup");
    popup.SetActive(false);
    holder.SetActive(true);
    EXPECT_EQ(HitName({0.0f, 0.0f}), "Cover");
    EXPECT_FALSE(ui.Click(ok.Object()));
    holder.SetActive(false);

    // A button under an inactive parent is not there to press.
    Button& hidden = MakeButton("Hidden", {0.0f, 500.0f}, {100.0f, 100.0f}, &holder);
    EXPECT_FALSE(ui.Click(hidden.Object()));
    EXPECT_EQ(TakeHeard(), Heard{"Ok:click"});
}

TEST_F(UiPointers, ButtonThatIsNotInteractableDoesNotClick) {
    Button& ok = MakeButton("Ok", {0.0f, 0.0f}, {300.0f, 150.0f});
    const glm::vec2 on{0.0f, 0.0f};

    ok.interactable = false;
    ui.PointerDown(0, on);
    EXPECT_FALSE(ok.pressed);
    ui.PointerUp(0, on);
    EXPECT_FALSE(ui.Click(ok.Object()));
    EXPECT_EQ(TakeHeard(), Heard{});

    // Turned off, deactivated or destroyed while held: no click.
    ok.interactable = true;
    ui.PointerDown(0, on);
    ok.interactable = false;
    ui.PointerUp(0, on);
    EXPECT_FALSE(ok.pressed);
    ok.interactable = true;

    ui.PointerDown(0, on);
    ok.Object().SetActive(false);
    ui.PointerUp(0, on);
    ok.Object().SetActive(true);
    EXPECT_EQ(TakeHeard(), Heard{});

    ui.PointerDown(0, on);
    scene.Destroy(ok.Object());
    ui.PointerUp(0, on);
    scene.FlushDestroyed();
    EXPECT_EQ(TakeHeard(), Heard{});
    EXPECT_EQ(ui.PointersDown(), 0u);
}

TEST_F(UiPointers, ButtonTakesThePressOfItsChildren) {
    Button& ok = MakeButton("Ok", {0.0f, 0.0f}, {300.0f, 150.0f});
    // The label sticks out of the button; a press on it is a press on the button.
    Rect("Label", {0.0f, 100.0f}, {200.0f, 80.0f}, &ok.Object());

    ui.PointerDown(0, {0.0f, 120.0f});
    EXPECT_TRUE(ok.pressed);
    ui.PointerUp(0, {0.0f, -50.0f});
    EXPECT_EQ(TakeHeard(), Heard{"Ok:click"});

    // The button's own face need not be a raycast target.
    ok.Object().GetComponent<UiRect>()->raycastTarget = false;
    EXPECT_EQ(HitName({0.0f, -50.0f}), "");
    EXPECT_TRUE(ui.TapAt({0.0f, 120.0f}));
    EXPECT_EQ(TakeHeard(), Heard{"Ok:click"});
}

TEST_F(UiPointers, TurnedRectsAreHitOnTheirTurnedShape) {
    GameObject& bar = Rect("Bar", {0.0f, 0.0f}, {400.0f, 100.0f});
    struct Case {
        glm::vec3 euler;
        glm::vec2 at;
        bool hit;
    };
    const Case cases[] = {
        {{0, 0, 0}, {190, 0}, true},
        {{0, 0, 0}, {0, 150}, false},
        // A quarter turn about z stands the bar up.
        {{0, 0, 90}, {0, 190}, true},
        {{0, 0, 90}, {40, -150}, true},
        {{0, 0, 90}, {60, 0}, false},
        {{0, 0, 90}, {190, 0}, false},
        // Tipped back by 60 degrees it shows half its height.
        {{60, 0, 0}, {190, 20}, true},
        {{60, 0, 0}, {0, 30}, false},
        // Edge-on to the viewer: nothing to press.
        {{90, 0, 0}, {0, 0}, false},
        {{0, 90, 0}, {0, 0}, false},
        {{90, 0, 30}, {0, 0}, false},
        // Turned about y by 60 degrees it shows half its width.
        {{0, 60, 0}, {90, 0}, true},
        {{0, 60, 0}, {110, 0}, false},
    };
    for (const Case& c : cases) {
        bar.SetLocalEuler(c.euler);
        EXPECT_EQ(HitName(c.at) == "Bar", c.hit)
            << "turned (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ") at "
            << c.at.x << ", " << c.at.y;
    }
}

TEST_F(UiPointers, ParentsPlaceTurnAndScaleTheHitArea) {
    GameObject& group = scene.CreateObject("Group", &canvas);
    group.SetLocalPosition({100.0f, 0.0f, 0.0f});
    group.SetLocalScale({2.0f, 0.5f, 1.0f});
    GameObject& cell = Rect("Cell", {50.0f, 0.0f}, {100.0f, 100.0f}, &group);

    // Centre (200, 0); 200 wide, 50 tall.
    EXPECT_EQ(ui.CanvasPositionOf(cell), glm::vec2(200.0f, 0.0f));
    struct Case {
        glm::vec2 at;
        bool hit;
    };
    const Case scaled[] = {{{290, 0}, true}, {{310, 0}, false}, {{110, 0}, true},
                           {{90, 0}, false}, {{200, 20}, true}, {{200, 30}, false}};
    for (const Case& c : scaled)
        EXPECT_EQ(HitName(c.at) == "Cell", c.hit) << "at " << c.at.x << ", " << c.at.y;

    // Turned a quarter about z, the group carries the cell up: centre (100, 50).
    group.SetLocalScale(glm::vec3(1.0f));
    group.SetLocalEuler({0.0f, 0.0f, 90.0f});
    const glm::vec2 centre = ui.CanvasPositionOf(cell);
    EXPECT_NEAR(centre.x, 100.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 50.0f, 1e-3f);
    EXPECT_EQ(HitName({100.0f, 95.0f}), "Cell");
    EXPECT_EQ(HitName({100.0f, 105.0f}), "");
}

TEST_F(UiPointers, EachPointerIsFollowedOnItsOwn) {
    Button& left = MakeButton("Left", {-300.0f, 0.0f}, {200.0f, 200.0f});
    Button& right = MakeButton("Right", {300.0f, 0.0f}, {200.0f, 200.0f});
    const glm::vec2 onLeft{-300.0f, 0.0f};
    const glm::vec2 onRight{300.0f, 0.0f};

    // Two players press at once and let go in the other order.
    ui.PointerDown(1, onLeft);
    ui.PointerDown(2, onRight);
    EXPECT_TRUE(left.pressed);
    EXPECT_TRUE(right.pressed);
    ui.PointerUp(2, onRight);
    EXPECT_TRUE(left.pressed);
    EXPECT_FALSE(right.pressed);
    ui.PointerUp(1, onLeft);
    EXPECT_EQ(TakeHeard(), (Heard{"Right:click", "Left:click"}));

    // Two fingers on one button: it stays pressed until both are off it.
    ui.PointerDown(1, onLeft);
    ui.PointerDown(2, onLeft);
    ui.PointerUp(1, onLeft);
    EXPECT_TRUE(left.pressed);
    ui.PointerCancel(2);
    EXPECT_FALSE(left.pressed);
    EXPECT_EQ(TakeHeard(), Heard{"Left:click"});

    // A finger that goes down again without its up lets go of the first press.
    ui.PointerDown(1, onLeft);
    ui.PointerDown(1, onRight);
    EXPECT_FALSE(left.pressed);
    EXPECT_TRUE(right.pressed);
    ui.PointerUp(1, onLeft);
    EXPECT_EQ(TakeHeard(), Heard{});
    EXPECT_FALSE(right.pressed);

    ui.PointerDown(1, onLeft);
    ui.PointerDown(2, onRight);
    ui.CancelAll();
    EXPECT_FALSE(left.pressed);
    EXPECT_FALSE(right.pressed);
    EXPECT_EQ(ui.PointersDown(), 0u);
}

TEST_F(UiPointers, ClickFromAScriptPressesWhereTheObjectIs) {
    Button& ok = MakeButton("Ok", {0.0f, -400.0f}, {300.0f, 150.0f});
    GameObject& pad = Rect("Pad", {0.0f, 400.0f}, {300.0f, 300.0f});
    Listen(pad, PointerEventKind::PointerDown);

    EXPECT_TRUE(ui.Click(ok.Object()));
    EXPECT_TRUE(ui.Click(pad));
    EXPECT_EQ(TakeHeard(), (Heard{"Ok:click", "Pad:down"}));

    // Covered by a panel, neither is reached, and neither hears anything.
    GameObject& panel = MakePanel("Panel", {0.0f, 0.0f}, Canvas::kDesignSize);
    EXPECT_FALSE(ui.Click(ok.Object()));
    EXPECT_FALSE(ui.Click(pad));
    EXPECT_EQ(TakeHeard(), Heard{});
    EXPECT_TRUE(ui.Click(panel)) << "the panel itself is reached";
    EXPECT_FALSE(ui.TapAt({0.0f, -400.0f}));
}

TEST_F(UiPointers, ClickHandlersMayPressOtherButtons) {
    Button& next = MakeButton("Next", {300.0f, 0.0f}, {200.0f, 200.0f});
    Button& ok = MakeButton("Ok", {-300.0f, 0.0f}, {200.0f, 200.0f});
    ok.AddListener([&] { EXPECT_TRUE(ui.Click(next.Object())); });

    EXPECT_TRUE(ui.Click(ok.Object()));
    EXPECT_EQ(TakeHeard(), (Heard{"Ok:click", "Next:click"}));
    EXPECT_EQ(ui.PointersDown(), 0u);
}

TEST_F(UiPointers, FrameDeliversQueuedPointersInOrder) {
    MakeButton("Ok", {0.0f, 0.0f}, {300.0f, 300.0f});
    GameObject& pad = Rect("Pad", {0.0f, 600.0f}, {300.0f, 300.0f});
    Listen(pad, PointerEventKind::PointerDown);
    Listen(pad, PointerEventKind::PointerUp);
    PointerQueue queue;
    FrameLoop loop(scene, services);
    loop.hooks.deliverInput = [&] {
        ui.Deliver(queue);
    };
    // The pad's down handler lifts the finger; that up waits for the next frame.
    pad.GetComponent<PointerTrigger>()->triggers.push_back({PointerEventKind::PointerDown, [&] {
                                                                queue.PushUp(3, {0.0f, 600.0f});
                                                            }});

    queue.PushDown(0, {0.0f, 0.0f});
    queue.PushUp(0, {0.0f, 0.0f});
    queue.PushDown(1, {0.0f, 0.0f});
    queue.PushMove(1, {0.0f, 300.0f});
    queue.PushUp(1, {0.0f, 300.0f});
    queue.PushDown(2, {0.0f, 0.0f});
    queue.PushCancel(2);
    queue.PushUp(2, {0.0f, 0.0f});
    queue.PushDown(3, {0.0f, 600.0f});
    loop.RunHeadlessFrame();
    EXPECT_EQ(TakeHeard(), (Heard{"Ok:click", "Pad:down"}));
    EXPECT_EQ(queue.Size(), 1u);

    loop.RunHeadlessFrame();
    EXPECT_EQ(TakeHeard(), Heard{"Pad:up"});
    EXPECT_TRUE(queue.Empty());
}

} // namespace
} // namespace bopple
