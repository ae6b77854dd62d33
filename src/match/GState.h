#pragma once
// The current game state and the physics steps dispatched since it was set.
#include "match/State.h"

namespace bopple {

class Trace;

class GState {
public:
    static void SetCurrentState(State state);
    static bool IsFirstEntry() { return stateCount == 1; }
    static State GetCurrentState() { return currentState; }
    static int GetStateCount() { return stateCount; }
    static void IncrementStateCount() { ++stateCount; }

    // Where state changes are reported (the run's trace); none by default.
    static void SetTrace(Trace* trace) { trace_ = trace; }
    // Back to (Idle, 0), for a new run in the same process.
    static void Reset();

    static inline State currentState = State::Idle;
    static inline int stateCount = 0;

private:
    static inline Trace* trace_ = nullptr;
};

} // namespace bopple
