/*
 * Holds the game's state and restarts its step count at every change, so that each phase can time
 * itself from its own entry. The first entry is a count of 1, so the count must be raised once
 * after a change before the phase looks at it. Changes also go to the trace when one is set.
 */
#include "match/GState.h"

#include "platform/trace/Trace.h"

namespace bopple {

const char* StateName(State state) {
    switch (state) {
    case State::Idle: return "Idle";
    case State::Start: return "Start";
    case State::Title: return "Title";
    case State::PlayerSelect: return "PlayerSelect";
    case State::SoloPlayOpponentSelect: return "SoloPlayOpponentSelect";
    case State::PrePlay: return "PrePlay";
    case State::Play: return "Play";
    case State::GameOver: return "GameOver";
    case State::LoseAnimation: return "LoseAnimation";
    case State::NextStageStart: return "NextStageStart";
    case State::WaitNextStageStart: return "WaitNextStageStart";
    case State::GameComplete: return "GameComplete";
    case State::MAX_STATE: break;
    }
    return "Unknown";
}

void GState::SetCurrentState(State state) {
    currentState = state;
    // Setting the state that is already current restarts the count too.
    stateCount = 0;
    if (trace_)
        trace_->Emit("state", {{"state", StateName(state)}});
}

// Unlike SetCurrentState, this reports nothing, and the trace stays set.
void GState::Reset() {
    currentState = State::Idle;
    stateCount = 0;
}

} // namespace bopple
