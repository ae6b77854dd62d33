// The animation controller on a head: states played on children found by
// path, transitions that follow the parameters, and Rebind.
#include "platform/animation/AnimationController.h"

#include "platform/log/Log.h"
#include "platform/scene/Euler.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/FrameLoop.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

// Paths start below the object that carries the controller, so the root's own name is left out and
// an empty path means the root itself. They must match the names that Head gives its children.
constexpr const char* kLeft = "male head.obj/Sphere_left";
constexpr const char* kRight = "male head.obj/Sphere_right";
constexpr const char* kMouth = "male head.obj/Mouth";

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

AnimationClip Clip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    clip.tracks = std::move(tracks);
    return clip;
}

AnimatorState State(std::string name, AnimationClip clip, float speed = 1.0f) {
    return AnimatorState{std::move(name), std::move(clip), speed};
}

// Builds a transition with a single bool condition and no wait for the end of the clip. With the
// default duration of 0 the state switches without a fade.
AnimatorTransition When(std::string from, std::string to, std::string parameter, bool value,
                        float duration = 0.0f) {
    return AnimatorTransition{
        std::move(from), std::move(to), {{std::move(parameter), value}}, false, duration};
}

// A head as the game has it: the controller on the root, the model under it.
struct Head {
    // Members are initialised in the order they are declared, and each child needs its parent to
    // exist, so root and model must stay above the rest.
    explicit Head(Scene& scene, const char* name = "Head")
        : root(scene.CreateObject(name)), model(scene.CreateObject("male head.obj", &root)),
          left(scene.CreateObject("Sphere_left", &model)),
          right(scene.CreateObject("Sphere_right", &model)),
          mouth(scene.CreateObject("Mouth", &model)) {
        left.SetLocalPosition({-1.0f, 0.5f, 0.0f});
        right.SetLocalPosition({1.0f, 0.5f, 0.0f});
        // The two cheeks rest at different scales, and the left one is turned. A reset to plain 1
        // or to no rotation would therefore be noticed.
        right.SetLocalScale(glm::vec3(0.8f));
        left.SetLocalEuler({0.0f, 0.0f, 30.0f});
    }
    // Plain references to objects made through the scene. After a test destroys one of them, its
    // reference must not be used again.
    GameObject& root;
    GameObject& model;
    GameObject& left;
    GameObject& right;
    GameObject& mouth;
};

// The head's states: Idle holds still, Cheek puffs both cheeks, Mouse opens
// the mouth, Eye blinks the mouth away and back.
AnimatorDefinition HeadDefinition() {
    // Tests change these states by index: 0 is Cheek, 1 is Idle, 2 is Mouse. There are no
    // transitions, so each test adds just those it needs.
    AnimatorDefinition d;
    // Awake starts out true, so that restoring the defaults cannot be mistaken for clearing every
    // bool.
    d.parameters = {{"Cheek", false}, {"Burst", false}, {"Awake", true}};
    d.states = {
        State("Cheek", Clip("cheek", 0.5f, false,
                            {ScaleTrack(kLeft, {{0.0f, glm::vec3(1)}, {0.5f, glm::vec3(1.5f)}}),
                             ScaleTrack(kRight, {{0.0f, glm::vec3(1)}, {0.5f, glm::vec3(1.5f)}})})),
        State("Idle", Clip("idle", 1.0f, true, {})),
        State("Mouse", Clip("mouse", 1.0f, false,
                            {PositionTrack(kMouth, {{0.0f, {0, 0, 0}}, {1.0f, {0, -1, 0}}}),
                             EulerTrack(kLeft, {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}}),
                             VisibilityTrack(kRight, {{0.0f, false}})})),
        State("Eye", Clip("eye", 1.5f, false,
                          {VisibilityTrack(kMouth, {{0.0f, true}, {0.5f, false}, {1.0f, true}})})),
    };
    // Deliberately not the first state in the list, so that starting in the first one would be
    // caught.
    d.defaultState = "Idle";
    return d;
}

// The scene needs the services and the head needs the scene, so the order of these members
// matters. Tests either call Update themselves for exact steps or run a FrameLoop to drive the
// controller as the game does.
struct AnimationControllerTest : ::testing::Test {
    Services services;
    Scene scene{services};
    Head head{scene};

    AnimationController& Add(AnimatorDefinition definition) {
        return head.root.AddComponent<AnimationController>(std::move(definition));
    }
    // Counts matching lines among the recent log entries, whatever their level.
    int WarningsMentioning(const std::string& text) const {
        int count = 0;
        for (const std::string& line : services.log.Recent())
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
};

// Three tracks with different key times play together, and the empty path animates the head
// itself. The definition names no default state, so its only state plays.
TEST_F(AnimationControllerTest, AClipMovesChildrenByPathThroughItsKeys) {
    AnimatorDefinition d;
    d.states = {State(
        "Mouse", Clip("mouse", 2.0f, false,
                      {PositionTrack(kLeft, {{0, {-1, 0, 0}}, {1, {-1, 2, 0}}, {2, {1, 2, 0}}}),
                       // 540 degrees as numbers: half-way is 270, not the short way round.
                       EulerTrack(kLeft, {{0, {0, 0, 0}}, {2, {0, 540, 0}}}),
                       ScaleTrack("", {{0, glm::vec3(1)}, {2, glm::vec3(3)}})}))};
    AnimationController& controller = Add(d);
    struct Step {
        float delta;
        glm::vec3 position;
        // The rotation is checked by where it sends the z axis. At 0.5 s the angle is 540 / 4 =
        // 135 degrees, which gives (sin 135, 0, cos 135) = (0.7071, 0, -0.7071).
        glm::vec3 forward;
        float scale;
    };
    const Step steps[] = {
        {0.0f, {-1, 0, 0}, {0, 0, 1}, 1.0f},
        {0.5f, {-1, 1, 0}, {0.7071f, 0, -0.7071f}, 1.5f},
        {0.5f, {-1, 2, 0}, {-1, 0, 0}, 2.0f},
        {0.25f, {-0.5f, 2, 0}, {-0.38268f, 0, 0.92388f}, 2.25f},
        {0.75f, {1, 2, 0}, {0, 0, -1}, 3.0f},
    };
    float elapsed = 0.0f;
    for (const Step& step : steps) {
        // The first step has a delta of 0 and must still write the pose of the first keys.
        controller.Update(step.delta);
        elapsed += step.delta;
        const std::string at = "at " + std::to_string(elapsed);
        ExpectNear(head.left.LocalPosition(), step.position, at + " position");
        ExpectNear(head.left.LocalRotation() * glm::vec3(0, 0, 1), step.forward, at + " forward");
        ExpectNear(head.root.LocalScale(), glm::vec3(step.scale), at + " scale of the head");
    }
}

TEST_F(AnimationControllerTest, SpeedScalesTheClipTime) {
    AnimatorDefinition d;
    d.states = {
        State("Fast",
              Clip("c", 2.0f, false, {PositionTrack(kMouth, {{0, {0, 0, 0}}, {2, {4, 0, 0}}})}),
              2.0f),
        State("Held",
              Clip("c", 2.0f, false, {PositionTrack(kMouth, {{0, {0, 0, 0}}, {2, {4, 0, 0}}})}),
              0.0f)};
    AnimationController& controller = Add(d);
    controller.Update(0.25f);
    ExpectNear(head.mouth.LocalPosition(), {1, 0, 0}, "twice as fast");
    // State time is counted in clip time: 0.25 s at speed 2 is 0.5 s, a quarter of the 2 s clip,
    // so x is 1.
    EXPECT_FLOAT_EQ(controller.CurrentStateTime(), 0.5f);
    // Play switches state at once, without a transition. At speed 0 the new state stays on its
    // first pose however long it runs.
    controller.Play("Held");
    controller.Update(1.0f);
    ExpectNear(head.mouth.LocalPosition(), {0, 0, 0}, "speed 0 holds the first pose");
}

TEST(AnimationControllerLoop, ALoopingClipWrapsAndAnotherHoldsItsLastPose) {
    struct Case {
        bool loop;
        float elapsed;
        float expectedX;
    };
    const Case cases[] = {{true, 0.25f, 2.5f},  {true, 1.25f, 2.5f},   {true, 2.5f, 5.0f},
                          {false, 0.25f, 2.5f}, {false, 1.25f, 10.0f}, {false, 5.0f, 10.0f}};
    for (const Case& c : cases) {
        Services services;
        Scene scene(services);
        Head head(scene);
        AnimatorDefinition d;
        d.states = {
            State("Idle", Clip("idle", 1.0f, c.loop,
                               {PositionTrack(kMouth, {{0, {0, 0, 0}}, {1, {10, 0, 0}}})}))};
        auto& controller = head.root.AddComponent<AnimationController>(d);
        // In quarter seconds, as frames would.
        for (float t = 0.0f; t < c.elapsed - 1e-4f; t += 0.25f)
            controller.Update(0.25f);
        // After 1.25 s the looping clip is back at 0.25 s and x is 2.5, while the other stays on
        // its last key at 10.
        EXPECT_NEAR(head.mouth.LocalPosition().x, c.expectedX, 1e-4f)
            << "loop " << c.loop << " after " << c.elapsed;
    }
}

TEST_F(AnimationControllerTest, ABoolLeadsIntoAStateAndBackWhenItClears) {
    AnimatorDefinition d = HeadDefinition();
    d.transitions = {When("Idle", "Cheek", "Cheek", true), When("Cheek", "Idle", "Cheek", false)};
    AnimationController& controller = Add(d);
    controller.Update(0.0f);
    EXPECT_EQ(controller.CurrentStateName(), "Idle");

    controller.Update(0.1f);
    EXPECT_EQ(controller.CurrentStateName(), "Idle") << "nothing leaves Idle unasked";
    // Setting the bool only records the value; the state changes in the next Update.
    controller.SetBool("Cheek", true);
    EXPECT_TRUE(controller.GetBool("Cheek"));
    controller.Update(0.1f);
    EXPECT_EQ(controller.CurrentStateName(), "Cheek");
    // The update that entered Cheek gave none of its 0.1 s to the new state, so Cheek is now 0.25
    // s into its 0.5 s clip and the scale is 1.25.
    controller.Update(0.25f);
    ExpectNear(head.left.LocalScale(), glm::vec3(1.25f), "puffing");
    controller.Update(1.0f);
    EXPECT_EQ(controller.CurrentStateName(), "Cheek") << "held while the bool holds";
    ExpectNear(head.right.LocalScale(), glm::vec3(1.5f), "puffed");

    controller.SetBool("Cheek", false);
    // Idle has no tracks, so the cheeks go back to the scales they had before being animated: 1 on
    // the left, 0.8 on the right.
    controller.Update(0.1f);
    EXPECT_EQ(controller.CurrentStateName(), "Idle");
    ExpectNear(head.left.LocalScale(), glm::vec3(1.0f), "left cheek at rest");
    ExpectNear(head.right.LocalScale(), glm::vec3(0.8f), "right cheek back to its own rest");
}

TEST_F(AnimationControllerTest, AnAnyStateTransitionLeavesEveryStateButNotItself) {
    AnimatorDefinition d = HeadDefinition();
    d.states.push_back(
        State("Explode", Clip("explode", 1.0f, false, {ScaleTrack(kLeft, {{0, glm::vec3(3)}})})));
    // The transition from any state must not fire from Explode itself. Otherwise the state would
    // restart on every update for as long as Burst holds.
    d.transitions = {When(std::string(kAnyState), "Explode", "Burst", true),
                     When("Explode", "Idle", "Burst", false)};
    AnimationController& controller = Add(d);
    for (const char* from : {"Idle", "Cheek", "Mouse", "Eye"}) {
        controller.Play(from);
        controller.Update(0.1f);
        ASSERT_EQ(controller.CurrentStateName(), from);
        controller.SetBool("Burst", true);
        controller.Update(0.1f);
        EXPECT_EQ(controller.CurrentStateName(), "Explode") << "from " << from;
        ExpectNear(head.left.LocalScale(), glm::vec3(3), std::string("exploded from ") + from);
        // Burst is still true during these two updates. The state time reaches 0.6 s, which it
        // could not if Explode were entered again.
        controller.Update(0.3f);
        controller.Update(0.3f);
        EXPECT_NEAR(controller.CurrentStateTime(), 0.6f, 1e-5f) << "Explode is not restarted";
        // Clears the bool for the next round, where Explode must again be entered only when asked.
        controller.SetBool("Burst", false);
        controller.Update(0.1f);
        EXPECT_EQ(controller.CurrentStateName(), "Idle");
    }
}

TEST_F(AnimationControllerTest, AnExitTimeTransitionWaitsForTheEndOfTheClip) {
    AnimatorDefinition d = HeadDefinition();
    // Without conditions, the end of the clip alone sets this transition off.
    AnimatorTransition back{"Mouse", "Idle", {}, true, 0.0f};
    AnimatorTransition blink{"Eye", "Idle", {{"Cheek", true}}, true, 0.0f};
    d.states[2].clip.loop = true; // a loop still has to play through once
    d.transitions = {back, blink};
    AnimationController& controller = Add(d);

    controller.Play("Mouse"); // 1 s
    // Four steps bring the clip to 0.8 s of 1 s; the next one passes the end at 1.1 s.
    for (int i = 0; i < 4; ++i) {
        controller.Update(0.2f);
        EXPECT_EQ(controller.CurrentStateName(), "Mouse") << "after " << 0.2f * (i + 1);
    }
    controller.Update(0.3f);
    EXPECT_EQ(controller.CurrentStateName(), "Idle");

    controller.Play("Eye"); // 1.5 s, and it needs Cheek too
    controller.Update(0.75f);
    controller.SetBool("Cheek", true);
    // The clip stands at 1.25 s of 1.5 s, so the condition is met too early.
    controller.Update(0.5f);
    EXPECT_EQ(controller.CurrentStateName(), "Eye")
        << "the condition holds but the clip is playing";
    controller.SetBool("Cheek", false);
    controller.Update(0.5f);
    EXPECT_EQ(controller.CurrentStateName(), "Eye") << "the clip is over but the condition fails";
    controller.SetBool("Cheek", true);
    // A step of no time is enough: the clip has already ended, and transitions are examined on
    // every update.
    controller.Update(0.0f);
    EXPECT_EQ(controller.CurrentStateName(), "Idle");
}

TEST_F(AnimationControllerTest, AVisibilityTrackHidesAndShowsAChild) {
    AnimationController& controller = Add(HeadDefinition());
    controller.Play("Eye");
    struct Step {
        float delta;
        bool visible;
    };
    // The steps add up to 0, 0.25, 0.55, 0.85, 1.15 and 2.15 s, which fall on both sides of the
    // keys at 0.5 s (hidden) and 1 s (shown).
    const Step steps[] = {{0.0f, true},  {0.25f, true}, {0.3f, false},
                          {0.3f, false}, {0.3f, true},  {1.0f, true}};
    float elapsed = 0.0f;
    for (const Step& step : steps) {
        controller.Update(step.delta);
        elapsed += step.delta;
        EXPECT_EQ(head.mouth.ActiveSelf(), step.visible) << "at " << elapsed;
        EXPECT_EQ(head.mouth.ActiveInHierarchy(), step.visible) << "at " << elapsed;
    }
}

// Rebind has to undo everything at once, with no frame in between: bools, state, state time, a
// running fade and the animated properties. It is tried in the middle of a clip and in the middle
// of a cross-fade.
TEST_F(AnimationControllerTest, RebindRestoresParametersStateAndEveryAnimatedProperty) {
    // Moves the mouth away from the position its first key would give it, so that the default and
    // the animated pose can be told apart.
    head.mouth.SetLocalPosition({0.0f, -0.2f, 0.1f});
    const glm::vec3 leftPosition = head.left.LocalPosition();
    const glm::quat leftRotation = head.left.LocalRotation();
    const glm::vec3 leftScale = head.left.LocalScale();
    const glm::vec3 rightScale = head.right.LocalScale();
    const glm::vec3 mouthPosition = head.mouth.LocalPosition();

    AnimatorDefinition d = HeadDefinition();
    // Cheek also moves the left cheek, so that a fade leaves it part-way.
    d.states[0].clip.tracks.push_back(PositionTrack(kLeft, {{0, {-2, 0, 0}}}));
    d.transitions = {When("Mouse", "Cheek", "Cheek", true, 1.0f)};
    FrameLoop loop(scene, services);
    AnimationController& controller = Add(d);
    // Gives the controller one frame in Idle, so it has seen the untouched head before anything
    // moves.
    loop.RunHeadlessFrame();

    // The comparisons are exact rather than near, so Rebind has to write back the stored values
    // themselves.
    auto expectDefaults = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(controller.GetBool("Cheek"));
        EXPECT_TRUE(controller.GetBool("Awake"));
        EXPECT_EQ(controller.CurrentStateName(), "Idle") << "the default state, not the first";
        EXPECT_EQ(controller.CurrentStateTime(), 0.0f);
        EXPECT_FALSE(controller.IsInTransition());
        EXPECT_EQ(head.left.LocalPosition(), leftPosition);
        EXPECT_EQ(head.left.LocalRotation(), leftRotation);
        EXPECT_EQ(head.left.LocalScale(), leftScale);
        EXPECT_EQ(head.right.LocalScale(), rightScale);
        EXPECT_TRUE(head.right.ActiveSelf());
        EXPECT_EQ(head.mouth.LocalPosition(), mouthPosition);
        EXPECT_TRUE(head.mouth.ActiveSelf());
    };

    // Half-way through opening the mouth, one cheek hidden.
    controller.Play("Mouse");
    controller.SetBool("Awake", false);
    for (int i = 0; i < 30; ++i)
        loop.RunHeadlessFrame();
    // These preconditions make sure that the pose really was disturbed; without them the checks
    // after Rebind could pass on a head that never moved.
    ASSERT_FALSE(head.right.ActiveSelf());
    ASSERT_NE(head.left.LocalRotation(), leftRotation);
    ASSERT_NE(head.mouth.LocalPosition(), mouthPosition);
    controller.Rebind();
    expectDefaults("rebound while the mouth opens");

    // Part-way through the fade from the open mouth into the puffed cheeks.
    controller.Play("Mouse");
    for (int i = 0; i < 30; ++i)
        loop.RunHeadlessFrame();
    controller.SetBool("Cheek", true);
    // Twenty frames are a third of a second, so the 1 s fade is still running.
    for (int i = 0; i < 20; ++i)
        loop.RunHeadlessFrame();
    // During a fade the target already counts as the current state.
    ASSERT_EQ(controller.CurrentStateName(), "Cheek");
    ASSERT_TRUE(controller.IsInTransition());
    ASSERT_NE(head.left.LocalScale(), leftScale);
    ASSERT_NE(head.left.LocalPosition(), leftPosition);
    ASSERT_NE(head.left.LocalRotation(), leftRotation);
    controller.Rebind();
    expectDefaults("rebound in a cross-fade");

    loop.RunHeadlessFrame();
    EXPECT_EQ(controller.CurrentStateName(), "Idle");
    EXPECT_EQ(head.left.LocalRotation(), leftRotation) << "Idle keeps the defaults";
}

TEST_F(AnimationControllerTest, PlayOfAnUnknownStateIsIgnoredWithOneWarning) {
    AnimationController& controller = Add(HeadDefinition());
    controller.Play("Mouse");
    controller.Update(0.5f);
    // Neither name exists: Mouth is a child rather than a state, and Cheeks is not a parameter. A
    // game may repeat such a call every frame, so each name may warn only once.
    for (int i = 0; i < 5; ++i) {
        controller.Play("Mouth");
        controller.SetBool("Cheeks", true);
        controller.Update(0.1f);
    }
    EXPECT_EQ(controller.CurrentStateName(), "Mouse");
    // 0.5 s and five steps of 0.1 s. A restart by the unknown Play would have left 0.1 s.
    EXPECT_NEAR(controller.CurrentStateTime(), 1.0f, 1e-5f) << "not restarted";
    EXPECT_FALSE(controller.GetBool("Cheeks"));
    EXPECT_EQ(WarningsMentioning("'Mouth'"), 1);
    EXPECT_EQ(WarningsMentioning("'Cheeks'"), 1);
}

TEST_F(AnimationControllerTest, ADestroyedTargetIsSkippedAndANewOneInItsPlaceIsAnimated) {
    AnimatorDefinition d = HeadDefinition();
    // Looping keeps the clip writing to both cheeks throughout, including after one of them is
    // gone.
    d.states[0].clip.loop = true;
    FrameLoop loop(scene, services);
    AnimationController& controller = Add(d);
    controller.Play("Cheek");
    for (int i = 0; i < 10; ++i)
        loop.RunHeadlessFrame();

    scene.Destroy(head.left);
    for (int i = 0; i < 10; ++i)
        loop.RunHeadlessFrame();
    // Restoring the defaults must also cope with a target that no longer exists.
    controller.Rebind();
    controller.Play("Cheek");
    for (int i = 0; i < 15; ++i) // 0.25 s into the clip
        loop.RunHeadlessFrame();
    EXPECT_NEAR(head.right.LocalScale().x, 1.25f, 1e-4f) << "the other cheek still puffs";

    // Same name under the same parent, so the track's path leads to it. The controller must look
    // the path up again instead of giving up on a target it once lost.
    GameObject& newLeft = scene.CreateObject("Sphere_left", &head.model);
    loop.RunHeadlessFrame();
    // The new cheek joins the clip where it stands, 16 frames in, at a scale of about 1.267.
    EXPECT_GT(newLeft.LocalScale().x, 1.25f);
    EXPECT_EQ(WarningsMentioning("finds no child"), 0) << "a target that goes is not an error";
}

TEST_F(AnimationControllerTest, ATrackWhoseTargetIsMissingAtStartWarnsOnce) {
    AnimatorDefinition d = HeadDefinition();
    // Added to Idle, the default state, so that the missing target is met from the first frame.
    // The state must go on playing without it.
    d.states[1].clip.tracks.push_back(PositionTrack("male head.obj/Nose", {{0, {1, 1, 1}}}));
    FrameLoop loop(scene, services);
    AnimationController& controller = Add(d);
    for (int i = 0; i < 10; ++i)
        loop.RunHeadlessFrame();
    EXPECT_EQ(controller.CurrentStateName(), "Idle");
    EXPECT_EQ(WarningsMentioning("finds no child 'male head.obj/Nose'"), 1);
}

TEST_F(AnimationControllerTest, ACrossFadeBlendsTheTwoPoses) {
    AnimatorDefinition d = HeadDefinition();
    // Both states move the left cheek, from x = 0 in Idle to x = 4 in Cheek, so its position shows
    // directly how far the fade has got.
    d.states[1].clip.tracks.push_back(PositionTrack(kLeft, {{0, {0, 0, 0}}}));
    d.states[0].clip.tracks.push_back(PositionTrack(kLeft, {{0, {4, 0, 0}}}));
    d.transitions = {When("Idle", "Cheek", "Cheek", true, 0.5f)};
    AnimationController& controller = Add(d);
    controller.SetBool("Cheek", true);
    // Enters the fade without advancing it, so the weight of the new state is still 0.
    controller.Update(0.0f);
    EXPECT_EQ(controller.CurrentStateName(), "Cheek");
    EXPECT_TRUE(controller.IsInTransition());
    ExpectNear(head.left.LocalPosition(), {0, 0, 0}, "the fade starts at Idle's pose");
    // A quarter second into a half-second fade gives each pose half the weight, so x is 2. Cheek's
    // own clip runs on during the fade.
    controller.Update(0.25f);
    ExpectNear(head.left.LocalPosition(), {2, 0, 0}, "half-way through the fade");
    // Cheek's scale is 1.25 a quarter second in; Idle leaves it at its default 1.
    ExpectNear(head.left.LocalScale(), glm::vec3(1.125f), "scale half-way");
    controller.Update(0.25f);
    EXPECT_FALSE(controller.IsInTransition());
    ExpectNear(head.left.LocalPosition(), {4, 0, 0}, "the fade is over");
}

// Both heads use the same definition and the same child names. Parameters, state and targets must
// still be separate, with paths resolved from each controller's own root.
TEST(AnimationControllerShared, HeadsSharingADefinitionKeepTheirOwnState) {
    Services services;
    Scene scene(services);
    Head first(scene, "Head1");
    Head second(scene, "Head2");
    AnimatorDefinition d = HeadDefinition();
    d.transitions = {When("Idle", "Cheek", "Cheek", true)};
    auto& a = first.root.AddComponent<AnimationController>(d);
    auto& b = second.root.AddComponent<AnimationController>(d);
    FrameLoop loop(scene, services);
    a.SetBool("Cheek", true);
    // Forty frames are about 0.67 s, enough for the first head to finish its 0.5 s clip and hold
    // the scale of 1.5.
    for (int i = 0; i < 40; ++i)
        loop.RunHeadlessFrame();
    EXPECT_EQ(a.CurrentStateName(), "Cheek");
    EXPECT_EQ(b.CurrentStateName(), "Idle");
    EXPECT_FALSE(b.GetBool("Cheek"));
    EXPECT_NEAR(first.left.LocalScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(second.left.LocalScale().x, 1.0f, 1e-4f);
}

} // namespace
} // namespace bopple
