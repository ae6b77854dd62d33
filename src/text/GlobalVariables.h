#pragma once
// The game's global tables: the button kinds, the play mode and the ladder of
// sixteen computer opponents (row = stage - 1).
#include "match/Mode.h"
#include "text/LocalText.h"

#include <array>
#include <cstdint>
#include <string>

namespace bopple {

// One rung of the ladder.
struct Opponent {
    LocalText name;
    // Also the rank title the player earns by beating this opponent.
    LocalText className;
    std::int32_t speed;
    std::int32_t accuracy;
};

class GlobalVariables {
public:
    static constexpr std::int32_t NG_BUTTON = 2;
    static constexpr std::int32_t OK_BUTTON = 1;
    static constexpr std::int32_t X5_BUTTON = 3;
    static constexpr std::int32_t NO_BUTTON = 0;

    static inline Mode PlayerMode = Mode::VsPlay;

    // The length of the ladder; the roster has exactly one row per stage.
    static constexpr int kStages = 16;

    static const std::array<Opponent, kStages> Roster;
    // The rank title of a player who has beaten no stage yet.
    static const LocalText NoviceClass;

    // The roster's columns.
    static const std::array<std::string, kStages> OpponentNameJp;
    static const std::array<std::string, kStages> OpponentNameEn;
    static const std::array<std::string, kStages> OpponentClassJp;
    static const std::array<std::string, kStages> OpponentClassEn;
    static const std::array<std::int32_t, kStages> OpponentSpeed;
    static const std::array<std::int32_t, kStages> OpponentAccuracy;
};

} // namespace bopple
