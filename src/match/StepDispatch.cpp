// The state machine's step: count, then run the work of the current state.
#include "match/GameManager.h"

namespace bopple {

void GameManager::FixedStep() {
    GState::IncrementStateCount();
    switch (GState::GetCurrentState()) {
    case State::Idle: IdleProc(); break;
    case State::Start: StartProc(); break;
    case State::Title: TitleProc(); break;
    case State::PlayerSelect: PlayerSelectProc(); break;
    case State::SoloPlayOpponentSelect: SoloPlayOpponentSelectProc(); break;
    case State::PrePlay: PrePlayProc(); break;
    case State::Play: PlayProc(); break;
    case State::GameOver: GameOverProc(); break;
    case State::LoseAnimation: LoseAnimationProc(); break;
    case State::NextStageStart: NextStageStartProc(); break;
    case State::WaitNextStageStart: WaitNextStageStartProc(); break;
    case State::GameComplete: GameCompleteProc(); break;
    case State::MAX_STATE: break;
    }
}

void GameManager::IdleProc() {
    GState::SetCurrentState(State::Start);
}

void GameManager::StartProc() {
    GState::SetCurrentState(State::Title);
}

// Only an interstitial's closed or failed report leaves this state.
void GameManager::WaitNextStageStartProc() {}

} // namespace bopple
