/*
 * Bends a progress from 0 to 1 along a named curve. ApplyEase settles the two ends itself and
 * passes what lies between to Evaluate, which picks the formula. The back and elastic curves leave
 * the 0 to 1 range on the way, so callers must not count on a clamped result. Names and curves are
 * tied by position alone: an Ease value is the index of its name in kNames.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace bopple {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Must keep the order of the Ease values; a name out of place would select another curve.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",          "easeInQuad",     "easeOutQuad",      "easeInOutQuad", "easeInCubic",
    "easeOutCubic",    "easeInOutCubic", "easeInQuart",      "easeOutQuart",  "easeInOutQuart",
    "easeInQuint",     "easeOutQuint",   "easeInOutQuint",   "easeInSine",    "easeOutSine",
    "easeInOutSine",   "easeInExpo",     "easeOutExpo",      "easeInOutExpo", "easeInCirc",
    "easeOutCirc",     "easeInOutCirc",  "easeInBack",       "easeOutBack",   "easeInOutBack",
    "easeInElastic",   "easeOutElastic", "easeInOutElastic", "easeInBounce",  "easeOutBounce",
    "easeInOutBounce",
};

// The power curves (quad .. quint) share one shape each way.
float InPower(float t, float n) {
    return std::pow(t, n);
}
float OutPower(float t, float n) {
    // The in curve turned half round: for n = 2, t = 0.5 gives 1 - 0.25 = 0.75, where InPower
    // gives 0.25.
    return 1.0f - std::pow(1.0f - t, n);
}
float InOutPower(float t, float n) {
    // The factor 2^(n-1) brings the first half to exactly 0.5 at t = 0.5, where the second half
    // starts, whatever n is. For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125.
    return t < 0.5f ? std::pow(2.0f, n - 1.0f) * std::pow(t, n)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of one steepness, each reaching 1 where the next begins. As n1 is d1 squared, the
// first gets there at t = 1 / d1; the others dip to 0.75, 0.9375 and 0.984375, each bounce a
// quarter as deep as the one before.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1)
        return n1 * t * t;
    if (t < 2.0f / d1) {
        // Measures t from the lowest point of this bounce: t = 0.5 becomes about -0.045, and the
        // result is 0.015625 + 0.75 = 0.765625.
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Expects t strictly between 0 and 1, as ApplyEase ensures; beyond that the circle curves could
// take the root of a negative number.
float Evaluate(Ease ease, float t) {
    constexpr float back = 1.70158f;
    constexpr float backInOut = back * 1.525f;
    constexpr float elastic = 2.0f * kPi / 3.0f;
    constexpr float elasticInOut = 2.0f * kPi / 4.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return InPower(t, 2.0f);
    case Ease::OutQuad:
        return OutPower(t, 2.0f);
    case Ease::InOutQuad:
        return InOutPower(t, 2.0f);
    case Ease::InCubic:
        return InPower(t, 3.0f);
    case Ease::OutCubic:
        return OutPower(t, 3.0f);
    case Ease::InOutCubic:
        return InOutPower(t, 3.0f);
    case Ease::InQuart:
        return InPower(t, 4.0f);
    case Ease::OutQuart:
        return OutPower(t, 4.0f);
    case Ease::InOutQuart:
        return InOutPower(t, 4.0f);
    case Ease::InQuint:
        return InPower(t, 5.0f);
    case Ease::OutQuint:
        return OutPower(t, 5.0f);
    case Ease::InOutQuint:
        return InOutPower(t, 5.0f);
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        // Half a cosine wave, turned over and scaled: t = 0.25 gives (1 - 0.7071) / 2, about
        // 0.146.
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InExpo:
        // This tends to 2^-10, about 0.001, as t nears 0, so the exact 0 at the start comes from
        // ApplyEase.
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
        // Negative until t passes back / (back + 1), about 0.63: at t = 0.3 it is about -0.08.
        // OutBack mirrors this and rises above 1 instead.
        return (back + 1.0f) * t * t * t - back * t * t;
    case Ease::OutBack:
        return 1.0f + (back + 1.0f) * std::pow(t - 1.0f, 3.0f) + back * std::pow(t - 1.0f, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f
                   ? (std::pow(2.0f * t, 2.0f) * ((backInOut + 1.0f) * 2.0f * t - backInOut)) / 2.0f
                   : (std::pow(2.0f * t - 2.0f, 2.0f) *
                          ((backInOut + 1.0f) * (2.0f * t - 2.0f) + backInOut) +
                      2.0f) /
                         2.0f;
    case Ease::InElastic:
        // A sine that repeats every 0.3 of t, under a factor that doubles every 0.1 until it
        // reaches 1 at the end.
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * elastic);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * elastic) + 1.0f;
    case Ease::InOutElastic:
        // At t = 0.5 the sine is -1 and the power is 1, so both halves meet at 0.5.
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                            std::sin((20.0f * t - 11.125f) * elasticInOut)) /
                              2.0f
                        : (std::pow(2.0f, -20.0f * t + 10.0f) *
                           std::sin((20.0f * t - 11.125f) * elasticInOut)) /
                                  2.0f +
                              1.0f;
    case Ease::InBounce:
        // The out bounce run backwards and upside down: t = 0.5 gives 1 - 0.765625 = 0.234375.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is none of the cases, which then moves linearly.
    return t;
}

// Ignores case for ASCII letters only and does not depend on the locale; other bytes must match
// exactly.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::array<Ease, kEaseCount> AllEases() {
    std::array<Ease, kEaseCount> all{};
    for (std::size_t i = 0; i < kEaseCount; ++i)
        all[i] = static_cast<Ease>(i);
    return all;
}

// The first test is written as a negation so that NaN, which fails every comparison, also gives 0.
float ApplyEase(Ease ease, float t) {
    // The ends are exact whatever rounding the curve's formula has there.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return Evaluate(ease, t);
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kEaseCount; ++i)
        if (SameLetters(name, kNames[i]))
            return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // A value outside the table, a negative one included since it becomes a huge index, is named
    // as linear, matching Evaluate's fallback.
    return index < kEaseCount ? kNames[index] : std::string_view("linear");
}

} // namespace bopple
