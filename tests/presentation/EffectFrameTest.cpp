// The frame-stepped effects: one change a frame, written at once and then at
// the end of every frame.
#include "PresentationTestSupport.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/EffectCollection.h"

#include <vector>

namespace bopple::presentation_test {
namespace {

// Seconds in one frame of the test loop. An effect that changes alpha by 1 a second therefore
// moves it by about 0.0167 a frame, and the bounds in these tests are counted in such steps.
constexpr float kFrameStep = 1.0f / 60.0f;

// Gives each test a fresh effect collection and a bare target. A test adds the Image or Text it
// needs, starts a routine on `runner` and steps `loop` by hand, so the write made at the start can
// be checked before any frame has run.
class EffectFrameTest : public PresentationTest {
protected:
    EffectCollection& effect = scene.CreateObject("Effects").AddComponent<EffectCollection>();
    GameObject& target = scene.CreateObject("Target");

    // The value `read` gives right after the start and after each of `frames` frames.
    template <class F> std::vector<float> Sample(int frames, F read) {
        // The first read comes before any frame, so sample i is the value after i frames and the
        // result holds frames + 1 entries.
        std::vector<float> samples{read()};
        for (int i = 0; i < frames; ++i) {
            loop.RunHeadlessFrame();
            samples.push_back(read());
        }
        return samples;
    }
};

TEST_F(EffectFrameTest, BlinkTakesASecondToClearAndASecondToComeBack) {
    Image& image = target.AddComponent<Image>();
    image.color = {0.3f, 0.6f, 0.9f, 1.0f};
    runner.StartRoutine(effect.BlinkImageAnimation(&target, 9.0f, 1.0f, 1.0f));
    // One fall and one rise take about 120 frames; the rest of the 150 show the next fall. The
    // tint check sits in the reader so that it runs at every sample.
    const std::vector<float> a = Sample(150, [&] {
        EXPECT_EQ(glm::vec3(image.color), glm::vec3(0.3f, 0.6f, 0.9f));
        return image.color.w;
    });

    EXPECT_NEAR(a[0], 1.0f - kFrameStep, 1e-6f); // the first step is taken at once
    std::size_t clear = 0;
    while (clear < a.size() && a[clear] > 0.0f)
        ++clear;
    ASSERT_LT(clear, a.size());
    // Sample 0 has already lost 1/60, so alpha nominally reaches 0 at sample 59. Rounding can
    // leave a trace above 0 there, hence the room of a frame on either side.
    EXPECT_GE(clear, 59u);
    EXPECT_LE(clear, 61u);
    std::size_t full = clear;
    while (full < a.size() && a[full] < 1.0f)
        ++full;
    ASSERT_LT(full, a.size());
    EXPECT_GE(full - clear, 59u);
    EXPECT_LE(full - clear, 61u);
    for (std::size_t i = 1; i < a.size(); ++i) {
        EXPECT_GE(a[i], 0.0f) << i;
        EXPECT_LE(a[i], 1.0f) << i;
        const float expectedChange = (i <= clear || i > full) ? -kFrameStep : kFrameStep;
        // At the turns the level is held at the end it went past.
        if (i != clear && i != full) {
            EXPECT_NEAR(a[i] - a[i - 1], expectedChange, 1e-5f) << i;
        }
    }
}

TEST_F(EffectFrameTest, BlinkOnATextGoesAtTheOffSpeed) {
    Text& text = target.AddComponent<Text>();
    text.color = {1.0f, 0.5f, 0.0f, 0.5f};
    // The 1.0 does not set the pace: one second would give steps of 1/60, while the expected 2/60
    // is what half a second gives.
    runner.StartRoutine(effect.BlinkTextAnimation(&target, 1.0f, 0.5f, 0.5f));
    const std::vector<float> a = Sample(20, [&] { return text.color.w; });
    // 2/60 a frame from 0.5: clear after 15 frames, then back up.
    EXPECT_NEAR(a[0], 0.5f - 2 * kFrameStep, 1e-6f);
    // Fifteen steps, counting the one at the start, bring 0.5 nominally to 0 at sample 14. The
    // next step goes past the end and is held there, so this sample can be compared exactly.
    EXPECT_EQ(a[15], 0.0f);
    EXPECT_NEAR(a[20], 5 * 2 * kFrameStep, 1e-5f);
    EXPECT_EQ(glm::vec3(text.color), glm::vec3(1.0f, 0.5f, 0.0f));
}

TEST_F(EffectFrameTest, FadeInImageStopsBeforePassingItsEnd) {
    Image& image = target.AddComponent<Image>();
    image.color = {0.2f, 0.4f, 0.6f, 1.0f};
    // The fade rises from 0 whatever alpha the image had: it was 1, and the first write leaves
    // 1/60.
    const RoutineHandle h = runner.StartRoutine(effect.FadeInImageAnimation(&target, 1.0f, 0.5f));
    EXPECT_NEAR(image.color.w, kFrameStep, 1e-6f);
    int writes = 1;
    // Only frames that change alpha are counted, so a last frame that merely ends the routine adds
    // nothing. The limit of 100 keeps a fade that never ends from hanging the test.
    while (IsRunning(h) && writes < 100) {
        const float before = image.color.w;
        loop.RunHeadlessFrame();
        if (image.color.w != before)
            ++writes;
    }
    EXPECT_GE(writes, 29);
    EXPECT_LE(writes, 30);
    EXPECT_LE(image.color.w, 0.5f);
    EXPECT_GT(image.color.w, 0.5f - kFrameStep);
    EXPECT_EQ(glm::vec3(image.color), glm::vec3(0.2f, 0.4f, 0.6f));
}

TEST_F(EffectFrameTest, FadeOutImageStopsBeforePassingItsEnd) {
    Image& image = target.AddComponent<Image>();
    const RoutineHandle h =
        runner.StartRoutine(effect.FadeOutImageAnimation(&target, 0.5f, 0.2f, 1.0f));
    // From 1 down to 0.2 is nominally 24 steps of 2/60, so 40 frames leave ample time for the
    // routine to end.
    const std::vector<float> a = Sample(40, [&] { return image.color.w; });
    EXPECT_NEAR(a[0], 1.0f - 2 * kFrameStep, 1e-6f);
    EXPECT_FALSE(IsRunning(h));
    EXPECT_GE(a.back(), 0.2f - 1e-6f);
    EXPECT_LT(a.back(), 0.2f + 2 * kFrameStep);
}

TEST_F(EffectFrameTest, MovePositionGoesItsSpeedOfTheWayEachFrameThenEnds) {
    target.SetPosition({1, 2, 3});
    const glm::vec3 end{5, 2, -1};
    const RoutineHandle h = runner.StartRoutine(effect.MovePosition(&target, end, 0.25f, false));
    const float fractions[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (float f : fractions) {
        ExpectVecNear(target.Position(), glm::mix(glm::vec3(1, 2, 3), end, f), 1e-5f, "on the way");
        // Still running even at fraction 1: the fourth frame lands the target and a fifth ends the
        // routine.
        EXPECT_TRUE(IsRunning(h)) << f;
        loop.RunHeadlessFrame();
    }
    EXPECT_FALSE(IsRunning(h));
    ExpectVecNear(target.Position(), end, 1e-5f, "landed");
}

TEST_F(EffectFrameTest, MovePositionOnACurveTurnsEvenlyAndChangesLengthEvenly) {
    target.SetPosition({10, 0, 0});
    const RoutineHandle h =
        runner.StartRoutine(effect.MovePosition(&target, {0, 0, 20}, 0.25f, true));
    for (int i = 0; i <= 4; ++i) {
        const float f = 0.25f * static_cast<float>(i);
        const float length = 10.0f + 10.0f * f;
        const float angle = glm::radians(90.0f * f);
        // Half way the length is 15 and the angle 45 degrees, about (10.6, 0, 10.6). A straight
        // line would pass through (5, 0, 10) instead.
        ExpectVecNear(target.Position(), {length * std::cos(angle), 0, length * std::sin(angle)},
                      1e-3f, "on the arc");
        loop.RunHeadlessFrame();
    }
    EXPECT_FALSE(IsRunning(h));
}

TEST(SphericalLerp, OppositeDirectionsStillTurnAndKeepTheLengthLinear) {
    // Opposite directions do not fix a plane to turn in, so only the length, half way from 2 to 4,
    // and the quarter turn away from x are checked.
    const glm::vec3 half = SphericalLerp({2, 0, 0}, {-4, 0, 0}, 0.5f);
    EXPECT_NEAR(glm::length(half), 3.0f, 1e-5f);
    EXPECT_NEAR(half.x, 0.0f, 1e-5f);
    // From the origin there is nothing to turn: a straight line.
    ExpectVecNear(SphericalLerp({0, 0, 0}, {0, 4, 0}, 0.25f), {0, 1, 0}, 1e-6f);
}

TEST_F(EffectFrameTest, FrameEffectsEndWhenTheirObjectGoes) {
    target.AddComponent<Image>();
    // The first three would run far longer than the three frames before the target goes; the move
    // alone needs 100 frames at 0.01 each.
    const RoutineHandle handles[] = {
        runner.StartRoutine(effect.BlinkImageAnimation(&target, 1.0f, 1.0f, 1.0f)),
        runner.StartRoutine(effect.FadeInImageAnimation(&target, 1.0f, 1.0f)),
        runner.StartRoutine(effect.MovePosition(&target, {1, 1, 1}, 0.01f, false)),
        runner.StartRoutine(effect.BlinkRichTextAnimation(&target, 1.0f, 1.0f, 1.0f)), // no Text
    };
    EXPECT_FALSE(IsRunning(handles[3]));
    RunFrames(3);
    scene.Destroy(target);
    RunFrames(3);
    for (RoutineHandle h : handles)
        EXPECT_FALSE(IsRunning(h));
}

} // namespace
} // namespace bopple::presentation_test
