// The state machine's step: count, then run the work of the current state.
#include "match/GameManager.h"

#include "text/MultiLanguage.h"

namespace bopple {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Start() {
    GState::SetCurrentState(State::Idle);
}

void GameManager::FixedStep() {
    GState::IncrementStateCount();
    switch (GState::GetCurrentState()) {
    case State::Idle:
        IdleProc();
        break;
    case State::Start:
        StartProc();
        break;
    case State::Title:
        TitleProc();
        break;
    case State::PlayerSelect:
        PlayerSelectProc();
        break;
    case State::SoloPlayOpponentSelect:
        SoloPlayOpponentSelectProc();
        break;
    case State::PrePlay:
        PrePlayProc();
        break;
    case State::Play:
        PlayProc();
        break;
    case State::GameOver:
        GameOverProc();
        break;
    case State::LoseAnimation:
        LoseAnimationProc();
        break;
    case State::NextStageStart:
        NextStageStartProc();
        break;
    case State::WaitNextStageStart:
        WaitNextStageStartProc();
        break;
    case State::GameComplete:
        GameCompleteProc();
        break;
    case State::MAX_STATE:
        break;
    }
}

void GameManager::IdleProc() {
    GState::SetCurrentState(State::Start);
}

void GameManager::StartProc() {
    GState::SetCurrentState(State::Title);
}

void GameManager::TitleProc() {
    // Two-player matches play the sequence made on the title.
    if (GState::IsFirstEntry())
        MakeRandomNumberArray(-1);
}

// The phases of the match fill these in.
void GameManager::PlayerSelectProc() {}
void GameManager::SoloPlayOpponentSelectProc() {}
void GameManager::PrePlayProc() {}
void GameManager::PlayProc() {}
void GameManager::GameOverProc() {}
void GameManager::LoseAnimationProc() {}
void GameManager::NextStageStartProc() {}
void GameManager::GameCompleteProc() {}

// Only an interstitial's closed or failed report leaves this state.
void GameManager::WaitNextStageStartProc() {}

} // namespace bopple
