#pragma once
// Robert Penner's easing curves, by their usual names ("linear",
// "easeInQuad", "easeOutBounce", ...). Each maps a fraction of a tween's time
// in [0, 1] to a fraction of its way; 0 gives 0 and 1 gives 1. Back and
// Elastic overshoot on the way.
#include <array>
#include <optional>
#include <string_view>

namespace bopple {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr std::size_t kEaseCount = static_cast<std::size_t>(Ease::InOutBounce) + 1;

// Every ease, in the order of the enum.
std::array<Ease, kEaseCount> AllEases();

// `t` is clamped to [0, 1].
float ApplyEase(Ease ease, float t);

// "linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", ... (letter case
// does not matter); nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

// The standard name: "linear", "easeInOutCubic", ...
std::string_view EaseName(Ease ease);

} // namespace bopple
