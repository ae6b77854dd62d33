// What each kind of tween does to its target: where it starts, the way it
// goes, where it lands.
#include "TweenTestSupport.h"
#include "platform/random/Random.h"

#include <functional>
#include <string>

using namespace bopple;
using namespace bopple::tween_test;

namespace {

// A tween of one second with linear ease from `start` to `end`, watched
// through `read`.
struct VectorCase {
    const char* name;
    // What the three numbers mean depends on the case: a position, a scale, angles in degrees, or
    // channels of a colour.
    glm::vec3 start;
    glm::vec3 end;
    // Largest miss allowed at the end; 0 for values that are set directly.
    float endTolerance;
    // Puts the object at `start` where the kind has one, starts the tween and returns its handle.
    // Value tweens write to `reported` from a callback that keeps a reference to it, so the
    // variable must outlive the tween.
    std::function<TweenHandle(TweenRunner&, GameObject&, glm::vec3 start, glm::vec3 end,
                              TweenOptions, glm::vec3& reported)>
        begin;
    // Gives the current value in the space the tween works in. Object kinds ignore `reported`, and
    // value kinds ignore the object.
    std::function<glm::vec3(const GameObject&, const glm::vec3& reported)> read;
    // Under a parent that is moved, turned and scaled, so that world and
    // local values differ.
    bool underParent = false;
};

// All cases use a linear ease over one second, because the shared test checks the halfway point
// and the frame of completion against that.
std::vector<VectorCase> VectorCases() {
    return {
        {"move in world space",
         {1, 2, 3},
         {-4, 6, 3},
         0.0f,
         [](TweenRunner& t, GameObject& o, glm::vec3 s, glm::vec3 e, TweenOptions opt, glm::vec3&) {
             // MoveTo is given no start; it leaves from where the object is, so the position has
             // to be set first.
             o.SetPosition(s);
             return t.MoveTo(o, e, 1.0f, Ease::Linear, Space::World, std::move(opt));
         },
         [](const GameObject& o, const glm::vec3&) {
             return o.Position();
         }},
        {"move in world space under a parent",
         {1, 2, 3},
         {-4, 6, 3},
         1e-4f,
         [](TweenRunner& t, GameObject& o, glm::vec3 s, glm::vec3 e, TweenOptions opt, glm::vec3&) {
             // A world position under a parent is stored as a local one and converted back when
             // read. That rounding is why this case has a tolerance at the end and the local case
             // below has none.
             o.SetPosition(s);
             return t.MoveTo(o, e, 1.0f, Ease::Linear, Space::World, std::move(opt));
         },
         [](const GameObject& o, const glm::vec3&) { return o.Position(); },
         true},
        {"move in local space under a parent",
         {1, 2, 3},
         {-4, 6, 3},
         0.0f,
         [](TweenRunner& t, GameObject& o, glm::vec3 s, glm::vec3 e, TweenOptions opt, glm::vec3&) {
             o.SetLocalPosition(s);
             return t.MoveTo(o, e, 1.0f, Ease::Linear, Space::Local, std::move(opt));
         },
         [](const GameObject& o, const glm::vec3&) { return o.LocalPosition(); },
         true},
        {"scale",
         {1, 1, 1},
         {0, 2.5f, 1},
         0.0f,
         [](TweenRunner& t, GameObject& o, glm::vec3 s, glm::vec3 e, TweenOptions opt, glm::vec3&) {
             // The z scale starts and ends at 1, so this case also covers an axis that must hold
             // still while the others move.
             o.SetLocalScale(s);
             return t.ScaleTo(o, e, 1.0f, Ease::Linear, std::move(opt));
         },
         [](const GameObject& o, const glm::vec3&) { return o.LocalScale(); },
         true},
        {"rotate in local space",
         {10, 20, 30},
         {40, 200, 300},
         1e-3f,
         [](TweenRunner& t, GameObject& o, glm::vec3 s, glm::vec3 e, TweenOptions opt, glm::vec3&) {
             // The angles are chosen so that readings can be compared as plain numbers: x stays
             // within 90 degrees, and y and z stay below 360. z travels 270 degrees upward, so a
             // tween taking the shorter way round would go backwards and fail.
             o.SetLocalEuler(s);
             return t.RotateTo(o, e, 1.0f, Ease::Linear, Space::Local, std::move(opt));
         },
         [](const GameObject& o, const glm::vec3&) { return o.LocalEuler(); },
         true},
        {"rotate in world space under a parent",
         {10, 20, 30},
         {40, 200, 300},
         1e-3f,
         [](TweenRunner& t, GameObject& o, glm::vec3 s, glm::vec3 e, TweenOptions opt, glm::vec3&) {
             // The start is set in world angles too, so the parent's own turn is already taken
             // into account when the tween begins.
             o.SetEuler(s);
             return t.RotateTo(o, e, 1.0f, Ease::Linear, Space::World, std::move(opt));
         },
         [](const GameObject& o, const glm::vec3&) { return o.Euler(); },
         true},
        {"float value",
         {2, 0, 0},
         {-3, 0, 0},
         0.0f,
         [](TweenRunner& t, GameObject& o, glm::vec3 s, glm::vec3 e, TweenOptions opt,
            glm::vec3& reported) {
             // Only x is used; y and z keep the zeros that `reported` was given at the start.
             return t.Value(
                 o, s.x, e.x, 1.0f, Ease::Linear, [&reported](float v) { reported.x = v; },
                 std::move(opt));
         },
         [](const GameObject&, const glm::vec3& reported) {
             return reported;
         }},
        {"vector value",
         {2, 0, 7},
         {-3, 1, 7},
         0.0f,
         [](TweenRunner& t, GameObject& o, glm::vec3 s, glm::vec3 e, TweenOptions opt,
            glm::vec3& reported) {
             return t.Value(
                 o, s, e, 1.0f, Ease::Linear, [&reported](glm::vec3 v) { reported = v; },
                 std::move(opt));
         },
         [](const GameObject&, const glm::vec3& reported) {
             return reported;
         }},
        {"colour value (red, green and alpha)",
         {1, 0.5f, 1},
         {0, 0.5f, 0},
         0.0f,
         [](TweenRunner& t, GameObject& o, glm::vec3 s, glm::vec3 e, TweenOptions opt,
            glm::vec3& reported) {
             // Four channels have to fit a three-part case, so z carries alpha and blue is fixed
             // at 0.25 on both ends.
             return t.Value(
                 o, glm::vec4(s.x, s.y, 0.25f, s.z), glm::vec4(e.x, e.y, 0.25f, e.z), 1.0f,
                 Ease::Linear,
                 [&reported](glm::vec4 c) {
                     // Blue is not passed on to the shared checks, so it is checked here at each
                     // call.
                     EXPECT_EQ(c.z, 0.25f);
                     reported = glm::vec3(c.x, c.y, c.w);
                 },
                 std::move(opt));
         },
         [](const GameObject&, const glm::vec3& reported) {
             return reported;
         }},
    };
}

class TweenKinds : public TweenTest {};

TEST_F(TweenKinds, EachKindGoesSteadilyAndLandsOnItsTarget) {
    for (const VectorCase& c : VectorCases()) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateObject("Parent");
        parent.SetLocalPosition({5, -1, 2});
        parent.SetLocalEuler({0, 45, 0});
        parent.SetLocalScale({2, 2, 2});
        // A null parent makes the target a root object, whose world and local values agree.
        GameObject& o = scene.CreateObject("Target", c.underParent ? &parent : nullptr);

        // Value tweens have no object state to read, so the variable is given the start value in
        // case the callback has not run before the first reading.
        glm::vec3 reported = c.start;
        int completions = 0;
        TweenOptions options;
        options.onComplete = [&] {
            ++completions;
        };
        const TweenHandle handle = c.begin(tweens, o, c.start, c.end, std::move(options), reported);
        ASSERT_TRUE(tweens.IsRunning(handle));
        // The start is read back instead of taken from the case, because a trip through a rotation
        // or a parent may change the last digits.
        const glm::vec3 start = c.read(o, reported);

        glm::vec3 previous = start;
        // 64 frames of kFrame make up the tween's one second.
        for (int frame = 1; frame <= 64; ++frame) {
            tweens.Advance(kFrame);
            const glm::vec3 now = c.read(o, reported);
            for (int axis = 0; axis < 3; ++axis) {
                const float way = c.end[axis] - start[axis];
                // An axis with no way to go cannot be judged by direction, so it must simply stay
                // put.
                if (std::abs(way) < 1e-3f) {
                    EXPECT_NEAR(now[axis], start[axis], 1e-3f) << "axis " << axis;
                } else {
                    // A step in the same direction as the whole way gives a positive product. For
                    // x going from 1 to -4, a frame's step of about -0.078 times -5 is about 0.39.
                    // The small negative bound lets rounding through.
                    EXPECT_GE((now[axis] - previous[axis]) * way, -1e-5f)
                        << "axis " << axis << " went back at frame " << frame;
                }
            }
            previous = now;
            if (frame == 32) {
                // With a linear ease, half the time is half the way: the first case is at (-1.5,
                // 4, 3) here.
                EXPECT_TRUE(Near(now, (start + c.end) / 2.0f, 1e-3f));
            }
            if (frame < 64) {
                // The tween must finish on frame 64 and not a frame sooner, so nothing may have
                // been reported as complete yet.
                EXPECT_TRUE(tweens.IsRunning(handle)) << "frame " << frame;
                EXPECT_EQ(completions, 0);
            }
        }
        EXPECT_TRUE(Near(c.read(o, reported), c.end, c.endTolerance));
        EXPECT_FALSE(tweens.IsRunning(handle));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tweens.Count(), 0u);
        // Further frames must not report the completion a second time.
        Run(5);
        EXPECT_EQ(completions, 1);
        scene.Destroy(parent);
        scene.Destroy(o);
    }
}

TEST_F(TweenKinds, RotationLandsOnTheTurnOfItsTargetAngles) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.SetLocalEuler({0, 45, 0});
    GameObject& local = scene.CreateObject("Local", &parent);
    GameObject& world = scene.CreateObject("World", &parent);
    tweens.RotateTo(local, {30, 100, 200}, 0.5f, Ease::OutQuad, Space::Local);
    tweens.RotateTo(world, {30, 100, 200}, 0.5f, Ease::InOutCubic, Space::World);
    // 32 frames are exactly the half second that both tweens last.
    Run(32);
    // In local space the target rotation is stored as it is, so it can be compared exactly. The
    // world one passes through the parent and is compared as a turn.
    EXPECT_EQ(local.LocalRotation(), QuatFromEuler({30, 100, 200}));
    EXPECT_TRUE(SameTurn(world.Rotation(), QuatFromEuler({30, 100, 200})));
    // The parent's 45 degrees must have been taken out of the local rotation. If the tween had
    // mistaken world angles for local ones, these two would match.
    EXPECT_FALSE(SameTurn(world.LocalRotation(), QuatFromEuler({30, 100, 200}), 1e-2f));
}

TEST_F(TweenKinds, TheEaseShapesTheWay) {
    for (Ease ease : {Ease::InQuad, Ease::OutQuad, Ease::OutBack, Ease::InOutBounce}) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        GameObject& o = scene.CreateObject("Ball");
        GameObject& flyer = scene.CreateObject("Flyer");
        float reported = 0.0f;
        tweens.MoveAxisTo(o, Axis::X, 8.0f, 1.0f, ease);
        tweens.Value(o, 0.0f, -2.0f, 1.0f, ease, [&](float v) { reported = v; });
        // A straight path, so the way along it is just x.
        tweens.MovePath(flyer, {{2, 0, 0}, {4, 0, 0}, {6, 0, 0}}, 1.0f, ease);
        Run(16);
        // A quarter of the second has passed. InQuad gives 0.0625 there, so the ball is at 0.5,
        // the value at -0.125 and the flyer at 0.375.
        const float way = ApplyEase(ease, 0.25f);
        EXPECT_NEAR(o.Position().x, 8.0f * way, 1e-5f);
        EXPECT_NEAR(reported, -2.0f * way, 1e-5f);
        // The expected path position is limited to the stretch between its two ends, unlike the
        // plain move and value above.
        EXPECT_NEAR(flyer.Position().x, 6.0f * glm::clamp(way, 0.0f, 1.0f), 1e-4f);
        Run(48);
        // The end is compared exactly for each ease, even where the way there was curved.
        EXPECT_EQ(o.Position().x, 8.0f);
        EXPECT_EQ(reported, -2.0f);
        EXPECT_EQ(flyer.Position(), glm::vec3(6, 0, 0));
        scene.Destroy(o);
        scene.Destroy(flyer);
    }
}

TEST_F(TweenKinds, OneAxisTweensLeaveTheOtherAxesAloneEvenWhenTheyChange) {
    GameObject& o = scene.CreateObject("Ball");
    o.SetLocalPosition({1, 2, 3});
    tweens.MoveAxisTo(o, Axis::Y, 10.0f, 1.0f, Ease::Linear, Space::Local);
    tweens.ScaleAxisTo(o, Axis::Z, 3.0f, 1.0f, Ease::Linear);
    for (int frame = 1; frame <= 64; ++frame) {
        // Something else keeps moving and scaling the other axes.
        const float f = static_cast<float>(frame);
        // y and z scale are passed through from the tweens, while the other axes get new values
        // before each advance.
        o.SetLocalPosition({f, o.LocalPosition().y, -f});
        o.SetLocalScale({1.0f + f, 2.0f * f, o.LocalScale().z});
        tweens.Advance(kFrame);
        const float t = f / 64.0f;
        // A tween that remembered the whole vector from its start would put x back to 1 here.
        EXPECT_EQ(o.LocalPosition().x, f);
        EXPECT_EQ(o.LocalPosition().z, -f);
        // y goes from 2 to 10, so it is at 6 on frame 32. The scale below goes from its initial 1
        // to 3 and is at 2 then.
        EXPECT_NEAR(o.LocalPosition().y, 2.0f + 8.0f * t, 1e-4f);
        EXPECT_EQ(o.LocalScale().x, 1.0f + f);
        EXPECT_EQ(o.LocalScale().y, 2.0f * f);
        EXPECT_NEAR(o.LocalScale().z, 1.0f + 2.0f * t, 1e-4f);
    }
    EXPECT_EQ(o.LocalPosition(), glm::vec3(64, 10, -64));
    EXPECT_EQ(o.LocalScale(), glm::vec3(65, 128, 3));
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenKinds, TweensOnDifferentAxesOfOneTargetRunSideBySide) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.SetLocalPosition({0, 5, 0});
    GameObject& o = scene.CreateObject("Pad", &parent);
    // The parent is raised by 5, so a world height of 2 is a local height of -3. The moves below
    // must keep the world height.
    o.SetPosition({1, 2, 3});
    // The three tweens last 0.5, 0.75 and 1 second, so they end on different frames. One that has
    // ended must not have its result undone by those still running.
    tweens.MoveAxisTo(o, Axis::X, -1.0f, 0.5f, Ease::OutQuad, Space::World);
    tweens.MoveAxisTo(o, Axis::Z, 9.0f, 1.0f, Ease::InQuad, Space::World);
    tweens.RotateAxisTo(o, Axis::Y, 90.0f, 0.75f, Ease::Linear, Space::Local);
    Run(64);
    EXPECT_TRUE(Near(o.Position(), {-1, 2, 9}, 1e-5f));
    EXPECT_EQ(o.LocalRotation(), QuatFromEuler({0, 90, 0}));
}

TEST_F(TweenKinds, OneAngleRotateKeepsTheOtherTwoAtTheirStartReading) {
    GameObject& o = scene.CreateObject("Popup");
    o.SetLocalEuler({10, 20, 30});
    // The expected angles are built from this reading and not from 10, 20 and 30, since reading
    // angles back from a rotation may round them.
    const glm::vec3 start = o.LocalEuler();
    tweens.RotateAxisTo(o, Axis::Z, 300.0f, 1.0f, Ease::Linear, Space::Local);
    for (int frame = 1; frame <= 64; ++frame) {
        tweens.Advance(kFrame);
        // z rises by 270 degrees from about 30, through about 165 on frame 32. Comparing whole
        // turns shows that x and y did not drift on the way.
        const float z = start.z + (300.0f - start.z) * static_cast<float>(frame) / 64.0f;
        EXPECT_TRUE(SameTurn(o.LocalRotation(), QuatFromEuler({start.x, start.y, z})))
            << "frame " << frame;
    }
    EXPECT_EQ(o.LocalRotation(), QuatFromEuler({start.x, start.y, 300.0f}));
}

TEST_F(TweenKinds, RotateSpinsThroughWholeTurnsAsPlainNumbers) {
    // 1440 degrees about y over 4 s: four turns, a quarter of the time each.
    GameObject& spinner = scene.CreateObject("Spinner");
    tweens.RotateAxisTo(spinner, Axis::Y, 1440.0f, 4.0f, Ease::Linear, Space::Local);
    int wraps = 0;
    float previous = spinner.LocalEuler().y;
    // 256 frames are the full 4 seconds, at 5.625 degrees a frame.
    for (int frame = 1; frame <= 256; ++frame) {
        tweens.Advance(kFrame);
        const float angle = 1440.0f * static_cast<float>(frame) / 256.0f;
        ASSERT_TRUE(SameTurn(spinner.LocalRotation(), QuatFromEuler({0, angle, 0})))
            << "frame " << frame;
        const float reading = spinner.LocalEuler().y;
        // An ordinary frame raises the reading by a few degrees, so a drop of more than 180 can
        // only be the reading passing 360 and starting again.
        if (reading < previous - 180.0f)
            ++wraps;
        previous = reading;
        // Half a turn past each whole one the reading is 180; at each whole
        // turn it is back at 0 (or just under 360).
        if (frame % 64 == 32) {
            EXPECT_NEAR(reading, 180.0f, 1e-2f) << "frame " << frame;
        }
        if (frame % 64 == 0) {
            // Rounding may leave the reading on either side of the wrap, so the distance to the
            // nearer of 0 and 360 is what counts.
            EXPECT_NEAR(std::min(reading, 360.0f - reading), 0.0f, 1e-2f) << "frame " << frame;
        }
    }
    // The fourth wrap falls on the last frame, where the reading may still be just under 360, so
    // only three are certain.
    EXPECT_GE(wraps, 3);
    EXPECT_EQ(spinner.LocalRotation(), QuatFromEuler({0, 1440, 0}));

    // About x the readings fold (x is read in [-90, 90]), but the turn itself
    // still follows the numbers: 1015 degrees is almost three turns.
    GameObject& flipper = scene.CreateObject("Flipper");
    // Each frame adds about 15.9 degrees, with no slowing where the x reading folds.
    tweens.RotateAxisTo(flipper, Axis::X, 1015.0f, 1.0f, Ease::Linear, Space::Local);
    for (int frame = 1; frame <= 64; ++frame) {
        tweens.Advance(kFrame);
        const float angle = 1015.0f * static_cast<float>(frame) / 64.0f;
        ASSERT_TRUE(SameTurn(flipper.LocalRotation(), QuatFromEuler({angle, 0, 0})))
            << "frame " << frame;
    }
    // 1015 less two whole turns is 295, which is the -65 of the folded range counted from 0 to
    // 360.
    EXPECT_TRUE(Near(flipper.LocalEuler(), {295, 0, 0}, 1e-2f));
}

TEST_F(TweenKinds, WorldRotateSpinsInWorldAnglesUnderATurnedParent) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.SetLocalEuler({0, 45, 0});
    GameObject& o = scene.CreateObject("Child", &parent);
    // The child has no turn of its own, so its world angle is the parent's. The tween below starts
    // from this 45.
    ASSERT_NEAR(o.Euler().y, 45.0f, 1e-3f);
    // The target is an absolute angle, not an amount to add: 765 degrees is two full turns from
    // 45.
    tweens.RotateAxisTo(o, Axis::Y, 45.0f + 720.0f, 1.0f, Ease::Linear, Space::World);
    for (int frame = 1; frame <= 64; ++frame) {
        tweens.Advance(kFrame);
        const float angle = 45.0f + 720.0f * static_cast<float>(frame) / 64.0f;
        // The tolerance is given explicitly because the world rotation is a product of the
        // parent's and the child's, which adds rounding.
        ASSERT_TRUE(SameTurn(o.Rotation(), QuatFromEuler({0, angle, 0}), 1e-4f))
            << "frame " << frame;
    }
}

struct PathCase {
    const char* name;
    Space space;
};

TEST_F(TweenKinds, PathStartsHereGoesSmoothlyThroughEachPointAndLandsOnTheLast) {
    for (const PathCase c : {PathCase{"world", Space::World}, PathCase{"local", Space::Local}}) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateObject("Parent");
        // The large offset makes a mix-up of world and local space show as a miss of 100.
        parent.SetLocalPosition({100, 0, 0});
        GameObject& o = scene.CreateObject("Flyer", &parent);
        // Reads the position in the space under test, so that the checks below serve both cases.
        auto read = [&] {
            return c.space == Space::World ? o.Position() : o.LocalPosition();
        };
        const glm::vec3 origin(1, 2, 3);
        if (c.space == Space::World)
            o.SetPosition(origin);
        else
            o.SetLocalPosition(origin);
        // Three stretches of equal straight length (5 m): a second each.
        const std::vector<glm::vec3> points = {
            origin + glm::vec3(3, 4, 0), origin + glm::vec3(6, 0, 0), origin + glm::vec3(9, 4, 0)};
        // The object's own position is the start of the path and is not listed among the points.
        // Three points therefore make three stretches.
        const TweenHandle handle = tweens.MovePath(o, points, 3.0f, Ease::Linear, c.space);

        glm::vec3 previous = origin;
        glm::vec3 previousStep(0.0f);
        for (int frame = 1; frame <= 192; ++frame) {
            tweens.Advance(kFrame);
            const glm::vec3 now = read();
            const glm::vec3 step = now - previous;
            // Each point lies 3 further along x than the last, so the curve must never turn back
            // on that axis.
            EXPECT_GT(step.x, 0.0f) << "frame " << frame;
            // Along the straight lines a frame covers 5 / 64, about 0.08. The limit leaves room
            // for the longer curve and still catches a jump.
            EXPECT_LT(glm::length(step), 0.2f) << "frame " << frame;
            // No corners: the heading turns only a little from frame to frame.
            if (frame > 1 && frame < 192) {
                // The product of two unit vectors is the cosine of the angle between them, and
                // 0.98 allows about 11 degrees. The first frame is left out because it has no
                // earlier step, and a zero vector cannot be normalized.
                EXPECT_GT(glm::dot(glm::normalize(step), glm::normalize(previousStep)), 0.98f)
                    << "frame " << frame;
            }
            if (frame % 64 == 0 && frame < 192) {
                // Frame 64 belongs to the first point and frame 128 to the second. The last point
                // is checked after the loop with a tighter bound.
                EXPECT_TRUE(Near(now, points[frame / 64 - 1], 1e-3f)) << "frame " << frame;
            }
            previous = now;
            previousStep = step;
        }
        EXPECT_FALSE(tweens.IsRunning(handle));
        EXPECT_TRUE(Near(read(), points.back(), c.space == Space::World ? 1e-4f : 0.0f));
        scene.Destroy(parent);
    }
}

TEST_F(TweenKinds, PathWithoutPointsStaysAndStillCompletes) {
    GameObject& o = scene.CreateObject("Still");
    o.SetPosition({1, 2, 3});
    bool done = false;
    tweens.MovePath(o, {}, 0.5f, Ease::Linear, Space::World, {.onComplete = [&] {
                        done = true;
                    }});
    // The half second has to pass in full. An empty path must still call onComplete, or whatever
    // waits for it would wait forever.
    Run(32);
    EXPECT_TRUE(done);
    EXPECT_EQ(o.Position(), glm::vec3(1, 2, 3));
}

struct ShakeCase {
    const char* name;
    ShakeProperty property;
    Space space;
    bool underParent;
    glm::vec3 start;
    // The largest offset on each axis, in the units of the property. An axis with 0 must not
    // shake.
    glm::vec3 amplitude;
};

TEST_F(TweenKinds, ShakeStaysWithinAFadingAmplitudeAndEndsExactlyWhereItBegan) {
    const ShakeCase cases[] = {
        {"position, world", ShakeProperty::Position, Space::World, false, {1, 2, 3}, {0.5f, 0, 2}},
        {"position, world, under a parent",
         ShakeProperty::Position,
         Space::World,
         true,
         {1, 2, 3},
         {0.5f, 0, 2}},
        {"position, local", ShakeProperty::Position, Space::Local, true, {1, 2, 3}, {0, 1, 0}},
        {"rotation, local", ShakeProperty::Rotation, Space::Local, true, {10, 20, 30}, {5, 0, 8}},
        {"rotation, world", ShakeProperty::Rotation, Space::World, true, {10, 20, 30}, {5, 3, 0}},
        {"scale", ShakeProperty::Scale, Space::Local, true, {1, 2, 1}, {0.2f, 0.2f, 0}},
    };
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateObject("Parent");
        parent.SetLocalPosition({3, 0, -2});
        parent.SetLocalEuler({7, 33, 11});
        // The uneven scale, together with the turn, makes world and local values differ on every
        // axis.
        parent.SetLocalScale({1.7f, 0.9f, 1.3f});
        GameObject& o = scene.CreateObject("Camera", c.underParent ? &parent : nullptr);
        const bool world = c.space == Space::World;
        auto read = [&] {
            // Scale leaves the switch and shares the final return, since it is read only locally.
            switch (c.property) {
            case ShakeProperty::Position:
                return world ? o.Position() : o.LocalPosition();
            case ShakeProperty::Rotation:
                return world ? o.Euler() : o.LocalEuler();
            case ShakeProperty::Scale:
                break;
            }
            return o.LocalScale();
        };
        if (c.property == ShakeProperty::Position)
            world ? o.SetPosition(c.start) : o.SetLocalPosition(c.start);
        else if (c.property == ShakeProperty::Rotation)
            world ? o.SetEuler(c.start) : o.SetLocalEuler(c.start);
        else
            o.SetLocalScale(c.start);
        // The pose is saved as local values after the start has been set, so the final comparison
        // involves no conversion even for a world shake.
        const Transform before = o.Local();
        // Offsets are measured from the reading in the shake's own space, not from the case's
        // numbers, which may have been rounded.
        const glm::vec3 centre = read();

        tweens.Shake(o, c.property, c.amplitude, 1.0f, c.space);
        glm::vec3 largest(0.0f);
        // The loop ends one frame early; the frame that finishes the shake is advanced separately
        // below.
        for (int frame = 1; frame < 64; ++frame) {
            tweens.Advance(kFrame);
            const glm::vec3 offset = read() - centre;
            // The allowance shrinks in a straight line: an amplitude of 2 permits at most 1 on
            // frame 32 and about 0.03 on frame 63.
            const float fade = 1.0f - static_cast<float>(frame) / 64.0f;
            for (int axis = 0; axis < 3; ++axis) {
                // The slack covers rounding in the conversions, and it is also all that an axis
                // with no amplitude may move.
                EXPECT_LE(std::abs(offset[axis]), c.amplitude[axis] * fade + 2e-3f)
                    << "axis " << axis << " at frame " << frame;
                largest[axis] = std::max(largest[axis], std::abs(offset[axis]));
            }
        }
        // It did shake, on every axis that has an amplitude.
        for (int axis = 0; axis < 3; ++axis)
            if (c.amplitude[axis] > 0.0f) {
                // Without a lower bound, a shake that did nothing would pass all the checks above.
                EXPECT_GT(largest[axis], 0.4f * c.amplitude[axis]) << "axis " << axis;
            }
        tweens.Advance(kFrame);
        EXPECT_EQ(tweens.Count(), 0u);
        // Exact equality rules out any leftover from adding offsets and taking them off again, so
        // repeated shakes cannot make an object drift.
        EXPECT_EQ(o.LocalPosition(), before.position);
        EXPECT_EQ(o.LocalRotation(), before.rotation);
        EXPECT_EQ(o.LocalScale(), before.scale);
        scene.Destroy(parent);
        scene.Destroy(o);
    }
}

TEST_F(TweenKinds, ShakeDrawsFromTheCosmeticRandomSourceOnly) {
    // Each call builds its own services and scene from the seed, so one run cannot influence the
    // next.
    auto shakeOnce = [](std::uint64_t seed) {
        Services s(seed);
        Scene sc(s);
        GameObject& o = sc.CreateObject("Camera");
        sc.Tweens().Shake(o, ShakeProperty::Position, {1, 1, 1}, 0.5f);
        std::vector<glm::vec3> path;
        for (int i = 0; i < 16; ++i) {
            sc.Tweens().Advance(kFrame);
            path.push_back(o.Position());
        }
        // The game's own draws are untouched.
        EXPECT_EQ(s.random.Value(), Random(seed).Value());
        return path;
    };
    // Equal seeds must repeat the shake exactly, and different seeds must change it, so its random
    // source also depends on the seed.
    EXPECT_EQ(shakeOnce(7), shakeOnce(7));
    EXPECT_NE(shakeOnce(7), shakeOnce(8));
}

} // namespace
