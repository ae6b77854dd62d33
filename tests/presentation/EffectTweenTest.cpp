// The tween-driven effects: popups over a backdrop, fades, sliding panels.
#include "PresentationTestSupport.h"

#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/EffectCollection.h"

namespace bopple::presentation_test {
namespace {

// Checks effects at chosen moments of their tweens. RunThroughFrame takes the number of the frame
// to reach, not a count of frames to add, and frame n stands at n/60 s; expected values follow
// from the easing at that time.
class EffectTweenTest : public PresentationTest {
protected:
    EffectCollection& effect = scene.CreateObject("Effects").AddComponent<EffectCollection>();

    // Builds an object with a tinted Image. Passing false for `active` lets a test see whether the
    // effect itself shows the object.
    Image& MakeImage(const char* name, glm::vec4 color, bool active = true) {
        GameObject& o = scene.CreateObject(name);
        o.SetActive(active);
        Image& image = o.AddComponent<Image>();
        image.color = color;
        return image;
    }
};

TEST_F(EffectTweenTest, AppearWithoutPopupOnlySwingsThePanelAndStillWaits) {
    // A backdrop from an earlier popup must not be touched.
    Image& oldBackdrop = MakeImage("OldBackdrop", {1, 1, 1, 0.3f});
    effect.targetObject = scene.RefTo(oldBackdrop.Object());
    GameObject& panel = scene.CreateObject("Panel");
    panel.SetLocalEuler({20.0f, 45.0f, 5.0f});

    // With no popup given, the remembered backdrop has to be dropped, otherwise the effect would
    // fade the one left from the earlier popup.
    const RoutineHandle h = runner.StartRoutine(effect.AppearAnimation(nullptr, &panel, 0.5f));
    EXPECT_FALSE(effect.targetObject);
    ExpectEulerNear(panel.LocalEuler(), {0, 90, 0}, 1e-3f, "edge-on at once");

    RunThroughFrame(15); // half way: OutQuad has gone three quarters
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so a quarter of the 90 degrees is left: 22.5.
    ExpectEulerNear(panel.LocalEuler(), {0, 22.5f, 0}, 0.2f, "half way");
    RunThroughFrame(29);
    EXPECT_TRUE(IsRunning(h));
    RunThroughFrame(30);
    EXPECT_FALSE(IsRunning(h));
    ExpectEulerNear(panel.LocalEuler(), {0, 0, 0}, 1e-3f, "face-on");
    EXPECT_EQ(oldBackdrop.color, glm::vec4(1, 1, 1, 0.3f));
}

TEST_F(EffectTweenTest, DisappearFadesSwingsAwayAndHidesThePopup) {
    Image& backdrop = MakeImage("Popup", {1, 1, 1, 1}, false);
    GameObject& popup = backdrop.Object();
    GameObject& panel = scene.CreateObject("Panel", &popup);
    panel.SetLocalEuler({0, 30, 0});

    // The start resets whatever it finds: the hidden popup is shown, its alpha goes from 1 to 0.7
    // and the panel's 30 degrees become 0.
    const RoutineHandle h = runner.StartRoutine(effect.DisappearAnimation(&popup, &panel, 0.4f));
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_FLOAT_EQ(backdrop.color.w, 0.7f);
    ExpectEulerNear(panel.LocalEuler(), {0, 0, 0}, 1e-3f, "face-on at once");

    RunThroughFrame(12); // 0.2 s: InOutQuad half way, OutQuad three quarters
    // InOutQuad is at one half, so 0.7 has dropped to 0.35, while OutQuad has taken the panel
    // through 0.75 * 90 = 67.5 degrees.
    EXPECT_NEAR(backdrop.color.w, 0.35f, 1e-3f);
    ExpectEulerNear(panel.LocalEuler(), {0, 67.5f, 0}, 0.2f, "half way");

    RunThroughFrame(24); // 0.4 s: faded, but shown until 0.41 s
    EXPECT_NEAR(backdrop.color.w, 0.0f, 1e-3f);
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_TRUE(IsRunning(h));

    RunThroughFrame(25); // 0.4167 s
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_EQ(backdrop.color.w, 0.0f);
    ExpectEulerNear(panel.LocalEuler(), {0, 90, 0}, 1e-3f, "edge-on");
    EXPECT_FALSE(IsRunning(h));
}

TEST_F(EffectTweenTest, TintedBackdropKeepsItsTintWhileItsAlphaRises) {
    Image& backdrop = MakeImage("Popup", {0.2f, 0.3f, 0.4f, 1.0f}, false);
    runner.StartRoutine(effect.AppearAnimation(&backdrop.Object(), nullptr, 0.5f));
    EXPECT_TRUE(backdrop.Object().ActiveSelf());
    EXPECT_EQ(backdrop.color, glm::vec4(0.2f, 0.3f, 0.4f, 0.0f));

    float last = 0.0f;
    // Frame 35 is 0.58 s, past the 0.5 s fade, so the loop also covers the frames after the end,
    // where alpha must stay at its peak of 0.7.
    for (std::uint64_t frame = 0; frame <= 35; ++frame) {
        RunThroughFrame(frame);
        EXPECT_EQ(glm::vec3(backdrop.color), glm::vec3(0.2f, 0.3f, 0.4f)) << frame;
        EXPECT_GE(backdrop.color.w, last) << frame;
        last = backdrop.color.w;
    }
    EXPECT_FLOAT_EQ(backdrop.color.w, 0.7f);
}

TEST_F(EffectTweenTest, SpriteTintComesBeforeTheImageTint) {
    Image& backdrop = MakeImage("Popup", {0.2f, 0.3f, 0.4f, 1.0f});
    backdrop.Object().AddComponent<SpriteRenderer>().color = {0.9f, 0.1f, 0.5f, 1.0f};
    runner.StartRoutine(effect.AppearAnimation(&backdrop.Object(), nullptr, 0.5f));
    // `colorBack` keeps the sprite's full tint, alpha included; the image gets the same colour
    // with alpha 0, ready to rise.
    EXPECT_EQ(effect.colorBack, glm::vec4(0.9f, 0.1f, 0.5f, 1.0f));
    EXPECT_EQ(backdrop.color, glm::vec4(0.9f, 0.1f, 0.5f, 0.0f));
}

TEST_F(EffectTweenTest, FadeOutHidesAWhitePictureAfterItsTime) {
    Image& flash = MakeImage("Flash", {0.5f, 0.5f, 0.0f, 1.0f}, false);
    const RoutineHandle h =
        runner.StartRoutine(effect.FadeOutAnimation(&flash.Object(), 0.3f, 0.8f));
    EXPECT_TRUE(flash.Object().ActiveSelf());
    // The picture's own colour is replaced by white at the given alpha, not merely faded from
    // where it was.
    EXPECT_EQ(flash.color, glm::vec4(1, 1, 1, 0.8f));
    RunThroughFrame(9);
    EXPECT_NEAR(flash.color.w, 0.4f, 1e-3f);
    RunThroughFrame(18); // 0.3 s: faded, shown until 0.31 s
    EXPECT_NEAR(flash.color.w, 0.0f, 1e-3f);
    EXPECT_TRUE(flash.Object().ActiveSelf());
    RunThroughFrame(19);
    EXPECT_FALSE(flash.Object().ActiveSelf());
    EXPECT_EQ(flash.color.w, 0.0f);
    EXPECT_FALSE(IsRunning(h));
}

TEST_F(EffectTweenTest, FadeOutTextStopsTheCollectionsRunningFade) {
    Image& flash = MakeImage("Flash", {1, 1, 1, 1}, false);
    GameObject& notice = scene.CreateObject("Notice");
    notice.SetActive(false);
    Text& label = notice.AddComponent<Text>();

    runner.StartRoutine(effect.FadeInAnimation(&flash.Object(), 1.0f, 1.0f));
    RunThroughFrame(30); // half way up
    EXPECT_NEAR(flash.color.w, 0.5f, 1e-3f);
    // Compared exactly later on. The picture must keep its value from frame 30, so its fade has to
    // stop when the text effect is started, although the label appears only at the end of frame
    // 31.
    const float stoppedAt = flash.color.w;

    const RoutineHandle h = runner.StartRoutine(effect.FadeOutTextAnimation(&notice, 0.5f));
    EXPECT_FALSE(notice.ActiveSelf()); // it begins at the end of the frame
    RunThroughFrame(31);
    EXPECT_TRUE(notice.ActiveSelf());
    EXPECT_EQ(label.color, glm::vec4(1, 1, 1, 0.7f));

    // The label's time counts from frame 31, so frame 46 is 15 frames, or 0.25 s, into its 0.5 s
    // and alpha is half of 0.7.
    RunThroughFrame(46); // a quarter second into the label's fade
    EXPECT_NEAR(label.color.w, 0.35f, 1e-3f);
    EXPECT_EQ(flash.color.w, stoppedAt); // the picture's fade went no further

    RunThroughFrame(61);
    EXPECT_NEAR(label.color.w, 0.0f, 1e-3f);
    EXPECT_TRUE(notice.ActiveSelf());
    RunThroughFrame(62); // 0.51 s after it began
    EXPECT_FALSE(notice.ActiveSelf());
    EXPECT_FALSE(IsRunning(h));
    EXPECT_EQ(flash.color.w, stoppedAt);
}

TEST_F(EffectTweenTest, FadesOfAMissingObjectDoNothing) {
    Image& earlier = MakeImage("Earlier", {1, 1, 1, 0.5f});
    // An object remembered from an earlier fade must not stand in for the missing one; its alpha
    // is checked at the end, along with there being no tween left.
    effect.targetObject2 = scene.RefTo(earlier.Object());
    const RoutineHandle handles[] = {
        runner.StartRoutine(effect.FadeInAnimation(nullptr, 0.2f, 1.0f)),
        runner.StartRoutine(effect.FadeOutAnimation(nullptr, 0.2f, 1.0f)),
        runner.StartRoutine(effect.FadeOutTextAnimation(nullptr, 0.2f)),
    };
    RunThroughFrame(30);
    for (RoutineHandle h : handles)
        EXPECT_FALSE(IsRunning(h));
    EXPECT_EQ(earlier.color.w, 0.5f);
    EXPECT_EQ(scene.Tweens().Count(), 0u);
}

TEST_F(EffectTweenTest, ObjectsDestroyedMidEffectAreLeftAlone) {
    Image& backdrop = MakeImage("Popup", {1, 1, 1, 1});
    GameObject& panel = scene.CreateObject("Panel", &backdrop.Object());
    GameObject& next = scene.CreateObject("Next");
    const RoutineHandle handles[] = {
        runner.StartRoutine(effect.DisappearAnimation(&backdrop.Object(), &panel, 0.4f)),
        runner.StartRoutine(effect.FadeOutAnimation(&backdrop.Object(), 0.4f, 1.0f)),
        runner.StartRoutine(effect.MovePanelAnimation(&panel, &next, 5.0f, 0.3f, true)),
    };
    // Frame 5 is 0.083 s, in the middle of all three effects, the shortest of which slides for 0.3
    // s.
    RunThroughFrame(5);
    scene.Destroy(backdrop.Object());
    // The collection goes too, so the routines can rely neither on their targets nor on the
    // component that made them.
    scene.Destroy(effect.Object());
    RunThroughFrame(60);
    for (RoutineHandle h : handles)
        EXPECT_FALSE(IsRunning(h));
    // The surviving panel still finishes its slide in to x = 0, although its partner and the
    // collection are gone.
    EXPECT_NEAR(next.Position().x, 0.0f, 1e-4f);
}

// One direction of the slide: `outTo` is the x where the old panel ends and `inFrom` the x where
// the new one begins. They have opposite signs, as both panels travel the same way.
struct PanelCase {
    bool left;
    float outTo;
    float inFrom;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of PanelCase.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << (c.left ? "left" : "right");
}

// The base is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class MovePanelTest : public EffectTweenTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(MovePanelTest, SlidesTheOldOutAndTheNewInThenHidesTheOld) {
    const PanelCase c = GetParam();
    GameObject& parent = scene.CreateObject("Panels");
    parent.SetPosition({3, 2, 5});
    GameObject& oldPanel = scene.CreateObject("Old", &parent);
    oldPanel.SetLocalPosition({7, 7, 7});
    GameObject& newPanel = scene.CreateObject("New", &parent);
    newPanel.SetActive(false);
    // Something still moving the new panel is stopped before it slides.
    scene.Tweens().MoveAxisTo(newPanel, Axis::Y, 100.0f, 10.0f);

    const RoutineHandle h =
        runner.StartRoutine(effect.MovePanelAnimation(&oldPanel, &newPanel, 10.0f, 0.5f, c.left));
    // World x and y become 0 despite the parent's offset of (3, 2), and z becomes the parent's 5,
    // so the old local (7, 7, 7) is dropped at once.
    ExpectVecNear(oldPanel.Position(), {0, 0, 5}, 1e-4f, "old placed");
    EXPECT_FALSE(newPanel.ActiveSelf());
    RunThroughFrame(0);
    EXPECT_TRUE(newPanel.ActiveSelf());
    ExpectVecNear(newPanel.Position(), {c.inFrom, 0, 5}, 1e-4f, "new placed");

    // Frame 31 is 0.5 s after the new panel's start at frame 1. A y of 0 here also shows that the
    // earlier tween towards 100 was stopped.
    RunThroughFrame(31);
    ExpectVecNear(oldPanel.Position(), {c.outTo, 0, 5}, 1e-4f, "old out");
    ExpectVecNear(newPanel.Position(), {0, 0, 5}, 1e-4f, "new in");

    // The new panel began sliding at the end of frame 1 (1/60 s).
    RunThroughFrame(45);
    EXPECT_TRUE(oldPanel.ActiveSelf());
    // Frame 46 is 45 frames, or 0.75 s, after the new panel began to slide, so the old one stays
    // active for a while after leaving.
    RunThroughFrame(46);
    EXPECT_FALSE(oldPanel.ActiveSelf());
    EXPECT_TRUE(newPanel.ActiveSelf());
    EXPECT_FALSE(IsRunning(h));
}

INSTANTIATE_TEST_SUITE_P(BothWays, MovePanelTest,
                         ::testing::Values(PanelCase{true, -10.0f, 10.0f},
                                           PanelCase{false, 10.0f, -10.0f}),
                         [](const auto& info) {
                             // Becomes the end of each test's name, so it must be unique and hold
                             // only letters, digits or underscores.
                             return std::string(info.param.left ? "Left" : "Right");
                         });

} // namespace
} // namespace bopple::presentation_test
