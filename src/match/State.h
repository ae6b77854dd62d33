#pragma once
#include <cstdint>

namespace bopple {

// The game's states, in the order of their values.
enum class State : std::int32_t {
    Idle = 0,
    Start = 1,
    Title = 2,
    PlayerSelect = 3,
    SoloPlayOpponentSelect = 4,
    PrePlay = 5,
    Play = 6,
    GameOver = 7,
    LoseAnimation = 8,
    NextStageStart = 9,
    WaitNextStageStart = 10,
    GameComplete = 11,
    MAX_STATE = 12,
};

const char* StateName(State state);

} // namespace bopple
