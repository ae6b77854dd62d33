// Keyframe sampling, clip time, and the checks that refuse a broken animator
// definition at start-up.
#include "platform/animation/AnimationController.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace bopple {
namespace {

// The checks are not fatal, so one call can report all three components, each labelled with the
// case.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The keys are unevenly spaced on purpose: the second segment lasts 2 s, so a fraction not divided
// by the segment's length gives wrong values. At 2.5 s the fraction is (2.5 - 1) / 2 = 0.75, and
// smoothstep(0.75) = 0.84375, so y is 6 * 0.84375 = 5.0625. Times outside the keys take the
// nearest end key.
TEST(AnimationTrack, SamplesEachInterpolationBetweenAndBeyondItsKeys) {
    const std::vector<Keyframe> keys = {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, -4}}, {3.0f, {2, 6, 0}}};
    struct Case {
        const char* what;
        KeyInterpolation interpolation;
        float time;
        glm::vec3 expected;
    };
    // smoothstep(0.25) = 0.15625
    const Case cases[] = {
        {"linear before the first key", KeyInterpolation::Linear, -1.0f, {0, 0, 0}},
        {"linear on the first key", KeyInterpolation::Linear, 0.0f, {0, 0, 0}},
        {"linear half-way", KeyInterpolation::Linear, 0.5f, {1, 0, -2}},
        {"linear a quarter", KeyInterpolation::Linear, 0.25f, {0.5f, 0, -1}},
        {"linear on a middle key", KeyInterpolation::Linear, 1.0f, {2, 0, -4}},
        {"linear in the second segment", KeyInterpolation::Linear, 2.0f, {2, 3, -2}},
        {"linear on the last key", KeyInterpolation::Linear, 3.0f, {2, 6, 0}},
        {"linear after the last key", KeyInterpolation::Linear, 10.0f, {2, 6, 0}},
        {"step holds the earlier key", KeyInterpolation::Step, 0.5f, {0, 0, 0}},
        {"step just before a key", KeyInterpolation::Step, 2.99f, {2, 0, -4}},
        {"step on the last key", KeyInterpolation::Step, 3.0f, {2, 6, 0}},
        {"smooth a quarter", KeyInterpolation::Smooth, 0.25f, {0.3125f, 0, -0.625f}},
        {"smooth half-way", KeyInterpolation::Smooth, 0.5f, {1, 0, -2}},
        {"smooth three quarters of the second segment",
         KeyInterpolation::Smooth,
         2.5f,
         {2, 6 * 0.84375f, -4 + 4 * 0.84375f}},
    };
    for (const Case& c : cases) {
        const AnimationTrack track = PositionTrack("a", keys, c.interpolation);
        ExpectNear(track.Sample(c.time), c.expected, c.what);
    }
}

// Angles are blended before they become a rotation, so whole turns survive: 0.5 s of 2 s is a
// quarter of 1440, or 360 degrees. Blending rotations instead would see no movement between the
// two keys.
TEST(AnimationTrack, RotationKeysInterpolateAsNumbers) {
    const AnimationTrack track = EulerTrack("", {{0.0f, {0, 0, 0}}, {2.0f, {0, 1440, 0}}});
    ExpectNear(track.Sample(0.5f), {0, 360, 0}, "a quarter of four turns");
    ExpectNear(track.Sample(1.0f), {0, 720, 0}, "half of four turns");
}

TEST(AnimationTrack, VisibilityAlwaysSteps) {
    const AnimationTrack built = VisibilityTrack("Mouth", {{0.0f, true}, {1.0f, false}});
    // The same track with its interpolation overwritten, as a hand-built definition could have it.
    // Sampling must go by the kind of track and step regardless.
    const AnimationTrack byHand = [&] {
        AnimationTrack t = built;
        t.interpolation = KeyInterpolation::Linear;
        return t;
    }();
    for (const AnimationTrack* track : {&built, &byHand}) {
        EXPECT_EQ(track->Sample(0.0f).x, 1.0f);
        // Visibility is carried in x as 1 or 0. A linear blend would give 0.1 here.
        EXPECT_EQ(track->Sample(0.9f).x, 1.0f);
        EXPECT_EQ(track->Sample(1.0f).x, 0.0f);
        EXPECT_EQ(track->Sample(5.0f).x, 0.0f);
    }
}

TEST(AnimationTrack, OneKeyIsConstantAndNoKeysIsZero) {
    const AnimationTrack one = ScaleTrack("", {{0.5f, {2, 2, 2}}});
    ExpectNear(one.Sample(0.0f), {2, 2, 2}, "before the key");
    ExpectNear(one.Sample(9.0f), {2, 2, 2}, "after the key");
    // An empty track samples to zero even for scale, not to a scale of one.
    ExpectNear(ScaleTrack("", {}).Sample(1.0f), {0, 0, 0}, "no keys");
}

// A looping clip wraps by its length, so 5.25 s in a 2 s clip is 1.25 s, and exactly 4 s is the
// start again. A clip that does not loop keeps 2 s as its end. A zero length has to give 0 in both
// cases, because a remainder by zero is not a number.
TEST(AnimationClip, LoopingWrapsAndOtherwiseHoldsTheEnd) {
    struct Case {
        bool loop;
        float length;
        float elapsed;
        float expected;
    };
    const Case cases[] = {
        {true, 2.0f, 0.5f, 0.5f},   {true, 2.0f, 2.5f, 0.5f},  {true, 2.0f, 4.0f, 0.0f},
        {true, 2.0f, 5.25f, 1.25f}, {false, 2.0f, 0.5f, 0.5f}, {false, 2.0f, 2.0f, 2.0f},
        {false, 2.0f, 7.5f, 2.0f},  {true, 0.0f, 3.0f, 0.0f},  {false, 0.0f, 3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        AnimationClip clip;
        clip.loop = c.loop;
        clip.length = c.length;
        EXPECT_NEAR(clip.ClipTime(c.elapsed), c.expected, 1e-5f)
            << "loop " << c.loop << " length " << c.length << " elapsed " << c.elapsed;
    }
}

// The valid starting point that the broken cases alter by index: state 0 is Idle, state 1 is
// Cheek, transition 0 leads from Idle to Cheek, and transition 1 from any state to Idle.
// Reordering these breaks those cases.
AnimatorDefinition SoundDefinition() {
    AnimatorDefinition d;
    AnimatorState idle{"Idle", {}, 1.0f};
    AnimatorState cheek{"Cheek", {}, 1.0f};
    cheek.clip.length = 1.0f;
    cheek.clip.tracks.push_back(ScaleTrack("male head.obj/Sphere_left", {{0, {1, 1, 1}}}));
    // Same target as the scale track but another property, which is allowed; only the same
    // property twice is a fault.
    cheek.clip.tracks.push_back(PositionTrack("male head.obj/Sphere_left", {{0, {1, 1, 1}}}));
    d.states = {idle, cheek};
    d.parameters = {{"Cheek", false}};
    d.transitions = {{"Idle", "Cheek", {{"Cheek", true}}, false, 0.1f},
                     {std::string(kAnyState), "Idle", {{"Cheek", false}}, true, 0.0f}};
    d.defaultState = "Idle";
    return d;
}

TEST(AnimatorDefinition, ASoundDefinitionHasNoProblems) {
    EXPECT_TRUE(FindDefinitionProblems(SoundDefinition()).empty());
    // A definition without any states is accepted as well.
    EXPECT_TRUE(FindDefinitionProblems(AnimatorDefinition{}).empty());
    EXPECT_NO_THROW(AnimationController{SoundDefinition()});
}

// Each case spoils one thing in a fresh definition. The fault must be named both in the list of
// problems and in the exception the constructor throws.
TEST(AnimatorDefinition, EachBrokenPartIsNamedAndRefusedAtConstruction) {
    struct Case {
        const char* expected;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*breakIt)(AnimatorDefinition&);
    };
    const Case cases[] = {
        {"'Idle' is defined twice",
         [](AnimatorDefinition& d) {
             d.states.push_back(d.states[0]);
         }},
        {"'Cheek' is defined twice",
         [](AnimatorDefinition& d) {
             // The name alone makes it a duplicate, even with a different default value.
             d.parameters.push_back({"Cheek", true});
         }},
        {"negative speed",
         [](AnimatorDefinition& d) {
             d.states[1].speed = -1.0f;
         }},
        {"negative length",
         [](AnimatorDefinition& d) {
             d.states[1].clip.length = -1.0f;
         }},
        {"same property twice",
         [](AnimatorDefinition& d) {
             // Repeats the scale track, so two tracks would write the scale of one object.
             d.states[1].clip.tracks.push_back(d.states[1].clip.tracks[0]);
         }},
        {"out of time order",
         [](AnimatorDefinition& d) {
             d.states[1].clip.tracks[0].keys = {{1.0f, {}}, {0.5f, {}}};
         }},
        {"'Idle' -> 'Cheek' starts from an unknown state",
         [](AnimatorDefinition& d) {
             // Renaming the state also leaves the default state and the other transition pointing
             // at a missing name, so several problems are found at once.
             d.states[0].name = "Idle2";
         }},
        {"leads to an unknown state",
         [](AnimatorDefinition& d) {
             d.transitions[0].to = "Nope";
         }},
        {"negative duration",
         [](AnimatorDefinition& d) {
             d.transitions[0].duration = -0.5f;
         }},
        {"unknown parameter 'Cheeks'",
         [](AnimatorDefinition& d) {
             d.transitions[1].conditions[0].parameter = "Cheeks";
         }},
        {"default state 'Eye'",
         [](AnimatorDefinition& d) {
             d.defaultState = "Eye";
         }},
    };
    for (const Case& c : cases) {
        AnimatorDefinition d = SoundDefinition();
        c.breakIt(d);
        const std::vector<std::string> problems = FindDefinitionProblems(d);
        // Fatal, because problems[0] is read further down.
        ASSERT_FALSE(problems.empty()) << c.expected;
        // Any entry may hold the expected text, since one change can cause more than one problem.
        bool named = false;
        for (const std::string& p : problems)
            named = named || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(named) << c.expected << " not in: " << problems[0];
        try {
            AnimationController controller(d);
            // Reached only if the constructor accepted the broken definition. An exception of
            // another type is not caught here and fails the test too.
            ADD_FAILURE() << "constructed despite: " << c.expected;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace bopple
