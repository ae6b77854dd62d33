/*
 * Checks the easing curves and the lookup of eases by name. The tests over all eases cover the
 * exact ends and the names, a table of worked values pins single points, and the family table
 * drives the checks of symmetry and steady rise. Each test calls the functions directly and shares
 * nothing but that constant table.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace bopple;

namespace {

// The in, out and in-out curve of each family, as the game names them.
struct Family {
    const char* name;
    Ease in;
    Ease out;
    Ease inOut;
};

// Linear has no in, out and in-out forms, so it is left to the other tests.
const Family kFamilies[] = {
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        // The ends are compared exactly, since a tween that lands a rounding error away from its
        // target would leave that error in place.
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
        // Outside the tween's time the curve holds its ends.
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 2.0f), 1.0f);
        // Just inside, it is near its ends: no curve jumps at either end
        // (Circ is the steepest there, Expo starts from 2^-10).
        EXPECT_NEAR(ApplyEase(ease, 1e-5f), 0.0f, 5e-3f);
        // The bound is tight for Circ: InCirc at 1 - 1e-5 is about sqrt(2e-5) = 0.0045 short of 1,
        // just inside 0.005.
        EXPECT_NEAR(ApplyEase(ease, 1.0f - 1e-5f), 1.0f, 5e-3f);
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // An in-out curve runs its in curve at double speed and half height, then mirrors it:
    // InOutQuad at 0.25 is InQuad(0.5) / 2 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875. InBack at
    // 0.5 comes to about -0.088 and OutElastic at 0.1 to about 1.25, so results outside 0 to 1 are
    // expected here.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InOutExpo, 0.25f, 1.0f / 64.0f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        // Back dips below zero before it goes; Elastic overshoots.
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1.0f - (2.70158f * 0.125f - 1.70158f * 0.25f)},
        {Ease::InElastic, 0.5f, -std::pow(2.0f, -5.0f) * std::sin(-5.75f * 2.0944f)},
        {Ease::OutElastic, 0.1f, std::pow(2.0f, -1.0f) * std::sin(0.25f * 2.0944f) + 1.0f},
        // The first bounce lands at 1 / 2.75 of the time; the second one peaks at 0.75.
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
        {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {Ease::InBounce, 1.0f - 1.5f / 2.75f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(Easing, OutIsInTurnedAroundAndInOutIsSymmetric) {
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.name);
        // The ends are left out; t runs from 0.025 to 0.975.
        for (int i = 1; i < 40; ++i) {
            const float t = static_cast<float>(i) / 40.0f;
            // With Quad at t = 0.25, out gives 0.4375 and in at 0.75 gives 0.5625, which add up to
            // 1.
            EXPECT_NEAR(ApplyEase(family.out, t), 1.0f - ApplyEase(family.in, 1.0f - t), 2e-5f)
                << "t = " << t;
            EXPECT_NEAR(ApplyEase(family.inOut, t) + ApplyEase(family.inOut, 1.0f - t), 1.0f, 2e-5f)
                << "t = " << t;
        }
        // The two halves of the curve meet here.
        EXPECT_NEAR(ApplyEase(family.inOut, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(Easing, CurvesWithoutOvershootRiseSteadily) {
    for (const Family& family : kFamilies) {
        const std::string name = family.name;
        // Back and Elastic leave the range 0 to 1, and Bounce falls between its bounces, so
        // neither check below can hold for them.
        if (name == "Back" || name == "Elastic" || name == "Bounce")
            continue;
        for (Ease ease : {family.in, family.out, family.inOut}) {
            SCOPED_TRACE(std::string(EaseName(ease)));
            // Starting from 0 also rules out a first value below zero.
            float previous = 0.0f;
            for (int i = 1; i <= 100; ++i) {
                const float value = ApplyEase(ease, static_cast<float>(i) / 100.0f);
                EXPECT_GE(value, previous);
                EXPECT_LE(value, 1.0f);
                previous = value;
            }
        }
    }
}

TEST(Easing, NamesRoundTripAndUnknownNamesFindNothing) {
    for (Ease ease : AllEases())
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
    // Letter case does not matter in the lookup, as the spellings below show, but the whole name
    // must match.
    EXPECT_EQ(EaseFromName("linear"), Ease::Linear);
    EXPECT_EQ(EaseFromName("easeOutQuad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("easeInOutElastic"), Ease::InOutElastic);
    EXPECT_EQ(EaseFromName("EaseOutBounce"), Ease::OutBounce);
    EXPECT_EQ(EaseFromName("easeinback"), Ease::InBack);
    // A name that is not found gives an empty result and no default curve, so the caller can tell
    // a misspelling from Linear. The "ease" prefix is required, and one letter too many is enough
    // to fail.
    EXPECT_EQ(EaseFromName(""), std::nullopt);
    EXPECT_EQ(EaseFromName("easeOutQuadd"), std::nullopt);
    EXPECT_EQ(EaseFromName("OutQuad"), std::nullopt);
    EXPECT_EQ(EaseFromName("spring"), std::nullopt);
}

} // namespace
