// After a match: back to the title, retry, the next stage of the solo
// ladder or the completion screen; the player's rank and its store.
#include "match/GameManager.h"

#include "content/ScenePaths.h"
#include "pads/OpponentSelect.h"
#include "pads/PlayerSelect.h"
#include "platform/animation/AnimationController.h"
#include "platform/random/Random.h"
#include "platform/render/Portrait.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "social/AdsManager.h"
#include "social/SNSButtons.h"
#include "text/GlobalVariables.h"
#include "text/MultiLanguage.h"

#include <algorithm>

namespace bopple {

int GameManager::ReadPlayerClass() {
    // The rank names a roster row, or none: it stays within 0..16, and a
    // stored value outside that range is written back within it.
    KeyValueStore& store = GetServices().store;
    const int stored = store.GetInt("CLASS", 0);
    const int rank = std::clamp(stored, 0, GlobalVariables::kStages);
    if (rank != stored)
        store.SetInt("CLASS", rank);
    return rank;
}

void GameManager::PromotePlayerClass() {
    if (stageNumber > currentPlayerClass)
        currentPlayerClass = stageNumber;
    currentPlayerClass = std::clamp(currentPlayerClass, 0, GlobalVariables::kStages);
    // Another game on the same data folder may have climbed higher meanwhile:
    // the stored rank is the higher of the two, and this game goes on with it.
    GetServices().store.RaiseInt("CLASS", currentPlayerClass);
    currentPlayerClass = ReadPlayerClass();
}

void GameManager::SetPlayerClassText() {
    const int rank = std::clamp(currentPlayerClass, 0, GlobalVariables::kStages);
    const LocalText& title =
        rank == 0 ? GlobalVariables::NoviceClass
                  : GlobalVariables::Roster[static_cast<std::size_t>(rank - 1)].className;
    const std::string text(TextFor(title, GetServices().device));
    if (GameObject* popup = opponentSelectPopup.Get())
        if (GameObject* child = popup->FindChild(paths::kPlayerClassText))
            if (Text* label = child->GetComponent<Text>())
                label->SetText(text);
}

void GameManager::OnGoToTitleButton() {
    // The result's fanfare and voices give way to the title.
    sound.FadeOutSounds(0.3f);
    PlaySound("click", "SE", 1.0f);
    ChangeAudioSnapshot(sound.MuteAudioSnapshot);
    isInterstitialDone = false;
    if (AdsManager* ads = Ads())
        ads->ShowInterstitial();
    else
        OnInterstitialEnded();
}

void GameManager::OnRetryButton() {
    PlaySound("click", "SE", 1.0f);
    CreateRenewHead();
    ChangeAudioSnapshot(sound.MuteAudioSnapshot);
    isInterstitialDone = false;
    // Must be set before the advert is asked for: without an AdsManager the ending runs at once,
    // and in any other state it would go to the title. The stage number stays, so the same stage
    // is played again.
    GState::SetCurrentState(State::WaitNextStageStart);
    if (AdsManager* ads = Ads())
        ads->ShowInterstitial();
    else
        OnInterstitialEnded();
}

void GameManager::OnNextStageButton() {
    PlaySound("click", "SE", 1.0f);
    CreateRenewHead();
    // With 16 stages, a win at stage 16 makes this 17, which has no roster row, so the game is
    // complete.
    stageNumber += 1;
    SetPlayerClassText();
    if (stageNumber <= GlobalVariables::kStages)
        GState::SetCurrentState(State::SoloPlayOpponentSelect);
    else
        GState::SetCurrentState(State::GameComplete);
}

void GameManager::OnCompleteOkButton() {
    PlaySound("click", "SE", 1.0f);
    GState::SetCurrentState(State::Title);
    if (GameObject* popup = CompletePopup.Get())
        popup->SetActive(false);
}

void GameManager::InterstitialClosed() {
    OnInterstitialEnded();
}

// A failed advert ends like a closed one, so the player is not left waiting with the sound muted.
void GameManager::InterstitialFailed() {
    OnInterstitialEnded();
}

void GameManager::OnInterstitialEnded() {
    // Restored ahead of the check, so a second callback still brings the sound back but cannot
    // change the state again.
    ChangeAudioSnapshot(sound.DefaultAudioSnapshot);
    if (isInterstitialDone)
        return; // not for a waiting button (a background load that failed)
    isInterstitialDone = true;
    if (GState::GetCurrentState() == State::WaitNextStageStart)
        GState::SetCurrentState(State::NextStageStart);
    else
        GState::SetCurrentState(State::Title);
}

void GameManager::NextStageStartProc() {
    if (!GState::IsFirstEntry())
        return;
    opponentSelectPopup->SetActive(false);
    MakeRandomNumberArray(stageNumber);
    ClearScreenObject();
    if (GameObject* effect = BoppleObject->FindChild(paths::kBallEffect))
        effect->SetActive(false);
    if (PlayerSelect* select = playerSelectPopups[0]->GetComponent<PlayerSelect>())
        select->ChangeFaceMaterial(0);
    if (OpponentSelect* opponent = opponentSelectPopup->GetComponent<OpponentSelect>()) {
        opponent->SetFaceObject(Head(1));
        opponent->ChangeFaceMaterial(stageNumber - 1);
    }

    for (int i = 0; i < 2; ++i) {
        SetHeadBool(i, "Cheek", false);
        Head(i)->SetActive(true);
    }
    Head(0)->SetPosition({0, 0.811f, -10});
    Head(0)->SetEuler({0, 0, 0});
    GState::SetCurrentState(State::PrePlay);
}

void GameManager::CrownChampion(GameObject& popup) {
    // The player's own head wears the crown in the screen's portrait; the head
    // is made anew before the next match.
    GameObject* head = Head(0);
    GameObject* mesh = head ? head->FindChild(paths::kHeadMesh) : nullptr;
    if (!mesh || !CrownPrefab)
        return;
    GameObject& crown = GetScene().Instantiate(CrownPrefab);
    crown.SetParent(mesh, false);
    // Shown for its portrait, facing the camera's way up from the table.
    head->SetActive(true);
    head->SetEuler({0, 0, 0});
    if (Portrait* portrait = popup.GetComponentInChildren<Portrait>(true))
        portrait->subject = GetScene().RefTo(*head);
}

void GameManager::GameCompleteProc() {
    Services& services = GetServices();
    if (GState::IsFirstEntry()) {
        PlaySound("congratulations", "SE", 1.0f);
        ClearScreenObject();
        if (GameObject* popup = CompletePopup.Get()) {
            popup->SetActive(true);
            CrownChampion(*popup);
        }
        if (GameObject* sns = SnsButtons.Get()) {
            sns->SetActive(true);
            if (SNSButtons* buttons = sns->GetComponent<SNSButtons>())
                buttons->ActivateInfoButton(false);
        }
    }
    if (services.random.Value() < 0.1f) {
        PlaySound("fireworks", "SE", 1.0f + services.random.Value() * 0.5f);
        const float x = services.random.Value() * 6 - 3;
        const float y = services.random.Value() * 10 - 7;
        const float z = services.random.Value() * 6 - 3;
        GameObject& firework = GetScene().Instantiate(FireworksPrefab);
        firework.SetPosition({x, y, z});
        GetScene().Destroy(firework, 2.0);
    }
}

} // namespace bopple
