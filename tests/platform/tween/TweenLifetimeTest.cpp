// When tweens run, wait, stop and end: activity, delays, handles, callbacks
// that start and stop tweens, destroyed targets and the frame loop.
#include "TweenTestSupport.h"

#include "platform/log/Log.h"
#include "platform/time/FrameLoop.h"

#include <stdexcept>
#include <string>

using namespace bopple;
using namespace bopple::tween_test;

namespace {

// Advances the scene's tween runner in chosen steps and compares positions, handles, counts and
// callback effects after each stretch. Tweens, targets and destruction all go through the
// fixture's one scene, so a test can hide, destroy or retarget an object between advances and see
// what the runner makes of it. Eighth-second steps add up exactly in binary, which is why many
// results are compared with equality and not a tolerance. Callbacks capture test locals by
// reference and run inside an advance, so those locals have to outlive the tweens that use them.
// Two tests let a FrameLoop do the advancing instead.
class TweenLifetime : public TweenTest {};

// Frames of 1/8 s: a one-second move goes an eighth of the way a frame.
constexpr float kEighth = 0.125f;

// Two frames bring x to 2/8, the hidden frames add nothing, five more make 7/8 and the sixth lands
// on 1. A paused tween still counts as running: IsRunning tells that it has not ended, not that it
// moved this frame.
TEST_F(TweenLifetime, WaitsWhileItsTargetIsHiddenThenFinishesInItsRemainingTime) {
    struct Case {
        const char* name;
        bool hideParent;
    };
    // The second case hides only the parent, so the badge's own flag stays on and the pause has to
    // come from its place in the hierarchy.
    for (const Case c : {Case{"target hidden", false}, Case{"parent hidden", true}}) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateObject("Panel");
        GameObject& o = scene.CreateObject("Badge", &parent);
        GameObject& hidden = c.hideParent ? parent : o;
        const TweenHandle handle = tweens.MoveAxisTo(o, Axis::X, 1.0f, 1.0f);
        Run(2, kEighth);
        EXPECT_EQ(o.Position().x, 0.25f);

        hidden.SetActive(false);
        Run(10, kEighth);
        EXPECT_EQ(o.Position().x, 0.25f);
        EXPECT_TRUE(tweens.IsRunning(handle));

        hidden.SetActive(true);
        Run(5, kEighth);
        EXPECT_EQ(o.Position().x, 0.875f);
        EXPECT_TRUE(tweens.IsRunning(handle));
        Run(1, kEighth);
        EXPECT_EQ(o.Position().x, 1.0f);
        EXPECT_FALSE(tweens.IsRunning(handle));
        // Takes the badge along with its panel, so the next case starts with a fresh pair.
        scene.Destroy(parent);
    }
}

TEST_F(TweenLifetime, ATweenMadeOnAHiddenObjectStartsWhenItIsShown) {
    GameObject& o = scene.CreateObject("Popup");
    o.SetActive(false);
    bool done = false;
    TweenOptions options;
    // Two frames of delay and then four of scaling, counted from when the popup is shown.
    options.delay = 0.25f;
    options.onComplete = [&] {
        done = true;
    };
    tweens.ScaleTo(o, {2, 2, 2}, 0.5f, Ease::Linear, std::move(options));
    // 2.5 s hidden is well past the 0.75 s that delay and scaling need together, so any time
    // counted while hidden would show up as a changed scale.
    Run(20, kEighth);
    EXPECT_EQ(o.LocalScale(), glm::vec3(1, 1, 1));
    o.SetActive(true);
    // The delay, too, only counts while the target is shown.
    Run(2, kEighth);
    // Shown time now equals the delay exactly, which leaves no time for the scaling itself.
    EXPECT_EQ(o.LocalScale(), glm::vec3(1, 1, 1));
    Run(2, kEighth);
    // 0.25 s into a 0.5 s scaling from 1 to 2 is halfway, hence 1.5.
    EXPECT_EQ(o.LocalScale(), glm::vec3(1.5f, 1.5f, 1.5f));
    EXPECT_FALSE(done);
    Run(2, kEighth);
    EXPECT_EQ(o.LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_TRUE(done);
}

// Each stage asks again for the same two values of a hidden object. Without replacing the waiting
// tweens, 50 stages would leave 100 of them, all writing to the same popup once it is shown.
TEST_F(TweenLifetime, TweensMadeOnAnObjectThatStaysHiddenDoNotPileUp) {
    GameObject& o = scene.CreateObject("Popup");
    o.SetActive(false);
    int landed = 0;
    for (int stage = 0; stage < 50; ++stage) {
        TweenOptions options;
        options.onComplete = [&] {
            ++landed;
        };
        tweens.RotateAxisTo(o, Axis::X, 10.0f + static_cast<float>(stage), 0.8f, Ease::OutQuad,
                            Space::World, std::move(options));
        tweens.ScaleTo(o, {2, 2, 2}, 0.5f);
        Run(4, kEighth);
    }
    EXPECT_EQ(tweens.Count(), 2u) << "the latest turn and the latest scale wait; the rest are gone";
    // Tweens of other values, and of a shown object, are left alone.
    GameObject& shown = scene.CreateObject("Shown");
    tweens.MoveAxisTo(shown, Axis::X, 1.0f, 1.0f);
    tweens.MoveAxisTo(shown, Axis::X, 2.0f, 2.0f);
    // Two waiting on the popup plus both moves of the shown object. The moves share target and
    // axis, yet neither replaces the other because their target is active.
    EXPECT_EQ(tweens.Count(), 4u);

    o.SetActive(true);
    // One second covers both the 0.8 s turn and the 0.5 s scaling, neither of which had used up
    // any time while hidden.
    Run(8, kEighth);
    // The last stage is 49, so the turn asked for is 10 + 49 = 59 degrees.
    EXPECT_NEAR(o.Euler().x, 59.0f, 1e-3f) << "the last asked-for turn is the one shown";
    EXPECT_EQ(o.LocalScale(), glm::vec3(2, 2, 2));
    // A replaced tween ends without its completion being called, so only the turn that survived is
    // counted.
    EXPECT_EQ(landed, 1);
}

TEST_F(TweenLifetime, DelayedTweenReadsItsStartWhenTheDelayIsOver) {
    GameObject& o = scene.CreateObject("Ball");
    TweenOptions options;
    // Deliberately no multiple of the frame: frames end at 0.25 s and 0.375 s, so the part of a
    // frame left over after the delay must go to the move.
    options.delay = 0.3f;
    tweens.MoveTo(o, {10, 0, 0}, 1.0f, Ease::Linear, Space::World, std::move(options));
    Run(2, kEighth);
    EXPECT_EQ(o.Position(), glm::vec3(0, 0, 0));
    o.SetPosition({2, 0, 0}); // moved meanwhile by someone else
    // 0.375 s in: the delay ended 0.075 s into this frame.
    Run(1, kEighth);
    // The start is read as 2, leaving 8 units to go: 2 + 8 * 0.075 = 2.6. A start read when the
    // tween was made would give 10 * 0.075 = 0.75.
    EXPECT_NEAR(o.Position().x, 2.0f + 8.0f * 0.075f, 1e-4f);
    // Brings the total to 1.375 s, just past the 1.3 s of delay and move.
    Run(8, kEighth);
    EXPECT_EQ(o.Position(), glm::vec3(10, 0, 0));
}

TEST_F(TweenLifetime, TweenWithoutDelayStartsFromTheStateWhenItIsMade) {
    GameObject& o = scene.CreateObject("Ball");
    o.SetPosition({4, 0, 0});
    tweens.MoveAxisTo(o, Axis::X, 0.0f, 1.0f);
    o.SetPosition({-100, 0, 0}); // the tween already knows where it starts
    Run(4, kEighth);
    // Halfway from 4 to 0. Had the tween started from the later -100, x would be -50 here.
    EXPECT_EQ(o.Position().x, 2.0f);
}

TEST_F(TweenLifetime, ZeroDurationLandsOnTheNextAdvance) {
    GameObject& o = scene.CreateObject("Logo");
    int done = 0;
    TweenOptions options;
    options.onComplete = [&] {
        ++done;
    };
    // Making the tween neither moves the object nor calls back, even with no duration, so the
    // caller has the handle before any completion can run.
    const TweenHandle handle =
        tweens.MoveTo(o, {1, 2, 3}, 0.0f, Ease::OutBounce, Space::Local, std::move(options));
    EXPECT_EQ(o.LocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(tweens.IsRunning(handle));
    tweens.Advance(0.0f); // even a frame that takes no time
    EXPECT_EQ(o.LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tweens.IsRunning(handle));
}

TEST_F(TweenLifetime, StopAllStopsEveryTweenOfTheTargetWhereItIs) {
    GameObject& o = scene.CreateObject("Card");
    GameObject& other = scene.CreateObject("Other");
    int completions = 0;
    // Each call builds separate options around one shared counter. The inner callback outlives
    // this lambda's call, but what it refers to is the counter in the test body, which lives on.
    auto counting = [&] {
        TweenOptions options;
        options.onComplete = [&] {
            ++completions;
        };
        return options;
    };
    tweens.MoveTo(o, {8, 0, 0}, 1.0f, Ease::Linear, Space::World, counting());
    tweens.RotateAxisTo(o, Axis::Y, 80.0f, 1.0f, Ease::Linear, Space::Local, counting());
    tweens.ScaleTo(o, {3, 3, 3}, 1.0f, Ease::Linear, counting());
    float reported = 0.0f;
    tweens.Value(
        o, 0.0f, 1.0f, 1.0f, Ease::Linear, [&](float v) { reported = v; }, counting());
    const TweenHandle otherMove = tweens.MoveTo(other, {8, 0, 0}, 1.0f);
    Run(4, kEighth);

    tweens.StopAll(o.Id());
    // The one left is the move of the other object. The value tween went too, since it is tied to
    // its target although it changes nothing on it.
    EXPECT_EQ(tweens.Count(), 1u);
    const glm::vec3 position = o.Position();
    const glm::quat rotation = o.LocalRotation();
    EXPECT_EQ(position, glm::vec3(4, 0, 0));
    EXPECT_EQ(reported, 0.5f);
    // Twelve frames in all make 1.5 s, past every duration above, so a tween that had survived the
    // stop would have landed and been counted.
    Run(8, kEighth);
    EXPECT_EQ(o.Position(), position);
    EXPECT_EQ(o.LocalRotation(), rotation);
    // Stopped halfway from 1 to 3. The scale neither jumps to its end nor goes back to its start.
    EXPECT_EQ(o.LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(reported, 0.5f);
    // Stopping is not completing: onComplete stays uncalled.
    EXPECT_EQ(completions, 0);
    // Other targets' tweens go on.
    EXPECT_FALSE(tweens.IsRunning(otherMove));
    EXPECT_EQ(other.Position(), glm::vec3(8, 0, 0));
}

TEST_F(TweenLifetime, StopByHandleIsIdempotentAndTouchesNothingElse) {
    GameObject& o = scene.CreateObject("Pad");
    const TweenHandle move = tweens.MoveAxisTo(o, Axis::X, 1.0f, 1.0f);
    const TweenHandle lift = tweens.MoveAxisTo(o, Axis::Y, 1.0f, 1.0f);
    Run(2, kEighth);
    tweens.Stop(move);
    tweens.Stop(move);
    // An empty handle and one that names no tween here are ignored, so callers need not check a
    // handle before stopping it.
    tweens.Stop(TweenHandle{});
    tweens.Stop(TweenHandle{12345});
    EXPECT_FALSE(tweens.IsRunning(move));
    EXPECT_TRUE(tweens.IsRunning(lift));
    EXPECT_EQ(tweens.Count(), 1u);
    Run(6, kEighth);
    // x stays where two frames had brought it, while y has had all eight.
    EXPECT_EQ(o.Position(), glm::vec3(0.25f, 1, 0));
    // After it has finished, too.
    tweens.Stop(lift);
    tweens.Stop(lift);
    EXPECT_EQ(tweens.Count(), 0u);
    // Handles are never reused.
    const TweenHandle next = tweens.MoveAxisTo(o, Axis::Z, 1.0f, 1.0f);
    EXPECT_NE(next, move);
    EXPECT_NE(next, lift);
    // A stale handle must not reach a newer tween, which it could if handle values were handed out
    // again.
    tweens.Stop(move);
    EXPECT_TRUE(tweens.IsRunning(next));
}

TEST_F(TweenLifetime, CallbacksMayChainTweensOnTheSameTarget) {
    GameObject& o = scene.CreateObject("Popup");
    // Declared ahead of the callback that fills it in, so the test can follow the tween made
    // inside the advance.
    TweenHandle second;
    TweenOptions options;
    options.onComplete = [&] {
        second = tweens.MoveAxisTo(o, Axis::Y, 4.0f, 0.5f, Ease::Linear, Space::World);
    };
    tweens.MoveAxisTo(o, Axis::X, 2.0f, 0.5f, Ease::Linear, Space::World, std::move(options));
    // The first move lands on the fourth frame, and its completion runs within that same advance.
    Run(4, kEighth);
    EXPECT_EQ(o.Position(), glm::vec3(2, 0, 0));
    // Started during this frame's advance: it waits for the next frame.
    ASSERT_TRUE(tweens.IsRunning(second));
    EXPECT_EQ(tweens.Count(), 1u);
    Run(2, kEighth);
    // Half of the second move's 0.5 s has passed, so y is half of 4.
    EXPECT_EQ(o.Position(), glm::vec3(2, 2, 0));
    Run(2, kEighth);
    EXPECT_EQ(o.Position(), glm::vec3(2, 4, 0));
    EXPECT_FALSE(tweens.IsRunning(second));
}

TEST_F(TweenLifetime, CallbacksMayStartAndStopManyTweensDuringAnAdvance) {
    GameObject& o = scene.CreateObject("Board");
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 50; ++i)
        pieces.push_back(&scene.CreateObject("Piece" + std::to_string(i)));

    std::vector<TweenHandle> started;
    // Made before the value tween, so it has already had its second step when the callback stops
    // it. That is why y ends at 1.25 and not at 0.625.
    const TweenHandle victim = tweens.MoveAxisTo(o, Axis::Y, 5.0f, 1.0f);
    int calls = 0;
    tweens.Value(o, 0.0f, 1.0f, 1.0f, Ease::Linear, [&](float) {
        ++calls;
        if (calls != 2)
            return;
        // Enough new tweens to make any list of tweens grow while it is walked.
        for (GameObject* piece : pieces)
            started.push_back(tweens.MoveAxisTo(*piece, Axis::X, 1.0f, 0.25f));
        tweens.Stop(victim);
        // One started this very frame, stopped before it ever ran.
        tweens.Stop(started.front());
        // And every tween of one piece, before it ran.
        tweens.StopAll(pieces.back()->Id());
    });
    // Made after the value tween, so it shows that the walk carries on correctly to later tweens
    // once the callback has added and stopped others.
    const TweenHandle after = tweens.MoveAxisTo(o, Axis::Z, 1.0f, 1.0f);
    Run(2, kEighth);
    EXPECT_FALSE(tweens.IsRunning(victim));
    EXPECT_EQ(o.Position().y, 5.0f * 0.25f);
    EXPECT_TRUE(tweens.IsRunning(after));
    EXPECT_EQ(o.Position().z, 0.25f);
    // Of 50 started, the first and the last were stopped, leaving 48. The other two are the value
    // tween and the z move.
    EXPECT_EQ(tweens.Count(), 2u + 48u);
    for (GameObject* piece : pieces)
        EXPECT_EQ(piece->Position().x, 0.0f);

    // 0.25 s is the whole duration of the new tweens, counted from the frame after the one that
    // made them.
    Run(2, kEighth);
    EXPECT_EQ(pieces.front()->Position().x, 0.0f);
    EXPECT_EQ(pieces.back()->Position().x, 0.0f);
    // Leaves out the first and last piece, whose tweens were stopped before they ran.
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i)
        EXPECT_EQ(pieces[i]->Position().x, 1.0f) << i;
    EXPECT_EQ(tweens.Count(), 2u);
}

TEST_F(TweenLifetime, CompletionMayStopItsSiblingsOrDestroyTheTarget) {
    GameObject& o = scene.CreateObject("Coin");
    // Outlasts the half-second lift by far, so it is sure to be running when the lift completes.
    const TweenHandle spin = tweens.RotateAxisTo(o, Axis::Y, 720.0f, 2.0f);
    // The completion reads this by reference. It is assigned once MoveAxisTo returns, and
    // completions wait for an advance, so the callback sees the real handle.
    TweenHandle lift;
    TweenOptions stopSiblings;
    stopSiblings.onComplete = [&] {
        // Already over by the time its completion runs.
        EXPECT_FALSE(tweens.IsRunning(lift));
        EXPECT_TRUE(tweens.IsRunning(spin));
        tweens.StopAll(o.Id());
    };
    lift = tweens.MoveAxisTo(o, Axis::Y, 1.0f, 0.5f, Ease::Linear, Space::World,
                             std::move(stopSiblings));
    Run(4, kEighth);
    EXPECT_FALSE(tweens.IsRunning(spin));
    EXPECT_EQ(tweens.Count(), 0u);

    GameObject& doomed = scene.CreateObject("Doomed");
    int reports = 0;
    // Reports 0.125 and then 0.25, and destroys its own target on the second. There must be no
    // third report, and the move and the shake must end with it.
    tweens.Value(doomed, 0.0f, 1.0f, 1.0f, Ease::Linear, [&](float v) {
        ++reports;
        if (v >= 0.25f)
            scene.Destroy(doomed);
    });
    tweens.MoveAxisTo(doomed, Axis::X, 1.0f, 1.0f);
    tweens.Shake(doomed, ShakeProperty::Rotation, {5, 5, 5}, 1.0f);
    Run(4, kEighth);
    // Flushed only after the run, so the frames following the destruction are advanced while the
    // object still awaits its flush.
    scene.FlushDestroyed();
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenLifetime, DestroyedTargetEndsItsTweensSilently) {
    GameObject& parent = scene.CreateObject("Popup");
    GameObject& child = scene.CreateObject("Button", &parent);
    GameObject& survivor = scene.CreateObject("Title");
    int completions = 0;
    TweenOptions options;
    options.onComplete = [&] {
        ++completions;
    };
    // Passed without std::move because the same options are used again for the parent's tween.
    const TweenHandle onChild = tweens.ScaleTo(child, {0, 0, 0}, 1.0f, Ease::Linear, options);
    const TweenHandle onParent =
        tweens.MoveTo(parent, {0, 9, 0}, 1.0f, Ease::Linear, Space::Local, options);
    const TweenHandle onSurvivor = tweens.MoveTo(survivor, {0, 9, 0}, 1.0f);
    Run(2, kEighth);
    // The child's tween ends along with the parent's, and at once: the handles are checked before
    // any advance or flush.
    scene.Destroy(parent);
    EXPECT_FALSE(tweens.IsRunning(onChild));
    EXPECT_FALSE(tweens.IsRunning(onParent));
    EXPECT_TRUE(tweens.IsRunning(onSurvivor));
    Run(10, kEighth);
    scene.FlushDestroyed();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.Count(), 0u);
    EXPECT_EQ(survivor.Position(), glm::vec3(0, 9, 0));
    // A tween on an object already destroyed is never run.
    GameObject& gone = scene.CreateObject("Gone");
    scene.Destroy(gone);
    // The object is destroyed but not yet flushed, so the reference can still be used. The call
    // gives back a handle that is already over and adds nothing to the count.
    const TweenHandle late = tweens.MoveTo(gone, {1, 1, 1}, 1.0f);
    EXPECT_FALSE(tweens.IsRunning(late));
    EXPECT_EQ(tweens.Count(), 0u);
    scene.FlushDestroyed();
}

TEST_F(TweenLifetime, DelayedDestructionLetsTheTweenRunUntilThen) {
    FrameLoop loop(scene, services);
    GameObject& o = scene.CreateObject("Spark");
    tweens.MoveAxisTo(o, Axis::X, 10.0f, 1.0f);
    scene.Destroy(o, 0.5);
    // The reference goes bad once the loop has removed the object, so from here on it is looked up
    // by id.
    const ObjectId id = o.Id();
    float lastX = 0.0f;
    // The frame limit ends the test even if the object is never destroyed.
    for (int frame = 0; frame < 60 && scene.Find(id); ++frame) {
        loop.RunHeadlessFrame();
        if (const GameObject* alive = scene.Find(id))
            lastX = alive->Position().x;
    }
    EXPECT_EQ(scene.Find(id), nullptr);
    // Half of a one-second move to 10 is about 5. The margin of 1 each way is some six frames of
    // 1/60 s.
    EXPECT_GT(lastX, 4.0f);
    EXPECT_LT(lastX, 6.0f);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenLifetime, AFailingCallbackIsLoggedAndEndsOnlyItsTween) {
    GameObject& o = scene.CreateObject("Meter");
    // 0.125 passes and 0.25 throws, so it fails on the second frame. The exception must not leave
    // the advance, or the move made after it would miss its step.
    const TweenHandle failing = tweens.Value(o, 0.0f, 1.0f, 1.0f, Ease::Linear, [](float v) {
        if (v > 0.2f)
            throw std::runtime_error("meter has no bar");
    });
    const TweenHandle move = tweens.MoveAxisTo(o, Axis::X, 1.0f, 1.0f);
    Run(8, kEighth);
    EXPECT_FALSE(tweens.IsRunning(failing));
    EXPECT_EQ(o.Position().x, 1.0f);
    EXPECT_FALSE(tweens.IsRunning(move));
    // Must hold before going on, since back() on an empty list is undefined.
    ASSERT_FALSE(services.log.Recent().empty());
    const std::string& line = services.log.Recent().back();
    // The log line has to name the target as well as the error, or nobody could tell which tween
    // failed.
    EXPECT_NE(line.find("Meter"), std::string::npos) << line;
    EXPECT_NE(line.find("meter has no bar"), std::string::npos) << line;
}

TEST_F(TweenLifetime, TheFrameLoopAdvancesTweensByGameTime) {
    FrameLoop loop(scene, services);
    GameObject& o = scene.CreateObject("Title");
    bool done = false;
    TweenOptions options;
    options.onComplete = [&] {
        done = true;
    };
    tweens.MoveAxisTo(o, Axis::Y, 3.0f, 0.5f, Ease::OutQuad, Space::World, std::move(options));
    // The first frame takes no time; then 1/60 s a frame: 30 frames to go 0.5 s.
    int frames = 0;
    while (!done && frames < 100) {
        loop.RunHeadlessFrame();
        ++frames;
    }
    // Nominally 31: one frame without time and 30 that add up to 0.5 s. One more or less is
    // allowed for rounding.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);
    EXPECT_EQ(o.Position().y, 3.0f);
}

TEST_F(TweenLifetime, HundredsOfTweensRunSideBySide) {
    std::vector<GameObject*> dots;
    for (int i = 0; i < 300; ++i) {
        GameObject& dot = scene.CreateObject("Dot" + std::to_string(i));
        dots.push_back(&dot);
        const float f = static_cast<float>(i);
        // Durations run from 0.5 s to 0.799 s, so the moves end in different frames while the list
        // shrinks around those still going.
        tweens.MoveTo(dot, {f, -f, 1}, 0.5f + 0.001f * f, AllEases()[i % kEaseCount]);
        tweens.RotateAxisTo(dot, Axis::Z, f, 0.5f, Ease::InOutSine, Space::Local);
    }
    EXPECT_EQ(tweens.Count(), 600u);
    // Sixty default frames of 1/64 s are 0.9375 s, longer than the longest move.
    Run(60);
    EXPECT_EQ(tweens.Count(), 0u);
    for (int i = 0; i < 300; ++i) {
        const float f = static_cast<float>(i);
        // Exact on purpose: whatever the ease, a finished tween must leave the very value asked
        // for.
        EXPECT_EQ(dots[i]->Position(), glm::vec3(f, -f, 1)) << i;
        EXPECT_EQ(dots[i]->LocalRotation(), QuatFromEuler({0, 0, f})) << i;
    }
}

} // namespace
