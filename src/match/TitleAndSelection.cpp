// The title screen, the two-player face selection and the solo opponent
// presentation, with the buttons that lead between them.
#include "match/GameManager.h"

#include "content/ScenePaths.h"
#include "pads/OpponentSelect.h"
#include "pads/PlayerController.h"
#include "pads/PlayerSelect.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "social/AdsManager.h"
#include "social/SNSButtons.h"

namespace bopple {

namespace {

// Null when the popup is gone or has no PlayerSelect, so callers test the result before use.
PlayerSelect* SelectOf(const Ref<GameObject>& popup) {
    GameObject* o = popup.Get();
    return o ? o->GetComponent<PlayerSelect>() : nullptr;
}

void ShowHeadSpheres(GameObject& head) {
    for (ScenePath path : {paths::kSphereLeft, paths::kSphereRight})
        if (GameObject* sphere = head.FindChild(path))
            sphere->SetActive(true);
}

// Shows or hides the object that carries the component, and ignores an empty reference.
template <class T> void ShowOwner(const Ref<T>& ref, bool show) {
    if (T* c = ref.Get())
        c->Object().SetActive(show);
}

} // namespace

// The first-entry block builds the screen once, and the lines after it run on each step. The state
// is left through the buttons, not from here.
void GameManager::TitleProc() {
    Services& services = GetServices();
    if (GState::IsFirstEntry()) {
        PlayBgmSound("", "bopple_game_title");
        // The title music plays at a random pitch: a random value of 0 gives 0.3 and 0.5 gives
        // 0.7. The selection phases use the same source and therefore set the pitch back to 1.
        if (AudioSource* loop = sound.BgmLoopAudioSource.Get())
            loop->SetPitch(services.random.Value() * 0.8f + 0.3f);
        // A solo run starts from stage 1 each time the title is entered. The player's rank is kept
        // apart from this number.
        stageNumber = 1;
        if (AdsManager* ads = Ads())
            ads->ShowBanner();

        // The heads are renewed before they are posed below, and the screen is cleared before the
        // title's parts are switched on, since clearing hides those same parts.
        CreateRenewHead();
        MakeRandomNumberArray(-1);
        ClearScreenObject();

        ShowOwner(TitleText, true);
        ShowOwner(StartButton, true);
        ShowOwner(SoloStartButton, true);
        if (GameObject* sns = SnsButtons.Get()) {
            sns->SetActive(true);
            if (SNSButtons* buttons = sns->GetComponent<SNSButtons>())
                buttons->ActivateInfoButton(true);
        }
        if (GameObject* ball = BoppleObject.Get())
            if (GameObject* effect = ball->FindChild(paths::kBallEffect))
                effect->SetActive(false);

        for (int i = 0; i < 2; ++i) {
            if (AnimationController* animator = HeadAnimator(i))
                animator->Play("Idle");
            GameObject* head = Head(i);
            // The size check leaves a head with its prefab material when the list has no entry for
            // that player.
            if (GameObject* mesh = head->FindChild(paths::kHeadMesh))
                if (MeshRenderer* renderer = mesh->GetComponent<MeshRenderer>())
                    if (i < static_cast<int>(PlayerFaceMaterials.size()))
                        renderer->material = PlayerFaceMaterials[static_cast<std::size_t>(i)];
            ShowHeadSpheres(*head);
            head->SetActive(true);
            if (PlayerSelect* select = SelectOf(playerSelectPopups[i]))
                select->DisplayOkText(false);
            playerSelectPopups[i]->SetActive(false);
            controllerPopups[i]->SetActive(false);
            meterLevels[i] = 0;
            Pad(i)->SetLevelMeter(meterLevels[i]);
        }
        // CreateRenewHead does not tell the opponent popup about the new head, so it is done here.
        if (OpponentSelect* opponent = opponentSelectPopup->GetComponent<OpponentSelect>())
            opponent->SetFaceObject(Head(1));

        BoppleObject->SetActive(true);
        BoppleObject->SetPosition({0, 0, 0});
        StrawObject->SetPosition({0, 0, 0});
        StrawObject->SetActive(true);

        // The heads sit at opposite ends of the straw, 2.34 units from the middle, and the second
        // is turned 180 degrees to face the first.
        Head(0)->SetPosition({-0.01f, 0.811f, -2.34f});
        Head(0)->SetEuler({0, 0, 0});
        Head(1)->SetPosition({-0.01f, 0.811f, 2.34f});
        Head(1)->SetEuler({0, 180, 0});

        for (int i = 0; i < 2; ++i)
            if (PlayerSelect* select = SelectOf(playerSelectPopups[i])) {
                // Taking back the earlier confirmation matters: PlayerSelectProc would otherwise
                // find both faces confirmed and go straight to PrePlay.
                select->SetFaceOk(false);
                select->ChangeFaceMaterial(0);
            }
    }

    // Every 100 steps each head has a one in five chance to start the cheek animation. It ends at
    // the next multiple of 102, so the pause grows: on at 100 and off at 102, on at 200 and off at
    // 204.
    const int count = GState::GetStateCount();
    if (count % 100 == 0) {
        for (int i = 0; i < 2; ++i)
            if (services.random.Value() < 0.2f)
                SetHeadBool(i, "Cheek", true);
    } else if (count % 102 == 0) {
        SetHeadBool(0, "Cheek", false);
        SetHeadBool(1, "Cheek", false);
    }
}

void GameManager::OnStartButton() {
    PlaySound("click", "SE", 1.0f);
    playerNumber = 2;
    GState::SetCurrentState(State::PlayerSelect);
    if (AdsManager* ads = Ads())
        ads->HideBanner();
}

void GameManager::OnSoloStartButton() {
    PlaySound("click", "SE", 1.0f);
    playerNumber = 1;
    GState::SetCurrentState(State::SoloPlayOpponentSelect);
}

// Leaves for PrePlay on the first step in which both players' faces are confirmed.
void GameManager::PlayerSelectProc() {
    TweenRunner& tweens = GetScene().Tweens();
    if (GState::IsFirstEntry()) {
        PlayBgmSound("", "bopple_game_player_select_CGCG");
        if (AudioSource* loop = sound.BgmLoopAudioSource.Get())
            loop->SetPitch(1.0f);
        // Clearing hides the player popups, so it has to come before they are activated.
        ClearScreenObject();
        for (int i = 0; i < 2; ++i) {
            // The title may be left between switching a cheek on and off, so it is ended here.
            SetHeadBool(i, "Cheek", false);
            playerSelectPopups[i]->SetActive(true);
            Head(i)->SetActive(true);
            if (PlayerSelect* select = SelectOf(playerSelectPopups[i])) {
                select->ButtonEnabled(true);
                select->DisplayOkText(false);
            }
        }
        // Both popups start tilted about X for the tween to swing them in. The second keeps its
        // 180 degrees about Z, so it still faces player 2.
        playerSelectPopups[0]->SetLocalEuler({90, 0, 0});
        playerSelectPopups[1]->SetLocalEuler({90, 0, 180});
        for (int i = 0; i < 2; ++i)
            tweens.RotateAxisTo(*playerSelectPopups[i].Get(), Axis::X, 90, 0.8f, Ease::OutQuad);
        // The heads travel and turn in the same 0.8 s as the popups, so everything arrives
        // together.
        tweens.MoveTo(*Head(0), {0, -8, -1.5f}, 0.8f, Ease::OutQuad);
        tweens.MoveTo(*Head(1), {0, -8, 1.5f}, 0.8f, Ease::OutQuad);
        tweens.RotateTo(*Head(0), {245, -90, -90}, 0.8f, Ease::OutQuad);
        tweens.RotateTo(*Head(1), {-65, -90, 90}, 0.8f, Ease::OutQuad);
    }

    // The same scheme as the title's cheeks, but for both heads at once: on at 120 and off at 122,
    // on at 240 and off at 244.
    const int count = GState::GetStateCount();
    if (count % 120 == 0) {
        SetHeadBool(0, "Mouse", true);
        SetHeadBool(1, "Mouse", true);
    } else if (count % 122 == 0) {
        SetHeadBool(0, "Mouse", false);
        SetHeadBool(1, "Mouse", false);
    }

    // Worked out afresh on each step, so the players may confirm in either order. If player 2 is
    // first, that block simply repeats until player 1's flag is up too. Disabling the buttons
    // holds a confirmed choice.
    bool firstOk = false;
    if (PlayerSelect* select = SelectOf(playerSelectPopups[0]); select && select->IsFaceOk()) {
        SetHeadBool(0, "Eye", true);
        select->ButtonEnabled(false);
        select->DisplayOkText(true);
        firstOk = true;
    }
    if (PlayerSelect* select = SelectOf(playerSelectPopups[1]); select && select->IsFaceOk()) {
        SetHeadBool(1, "Eye", true);
        select->ButtonEnabled(false);
        select->DisplayOkText(true);
        if (firstOk)
            GState::SetCurrentState(State::PrePlay);
    }
}

// Does not change the state itself: the popup's OK callback or its cancel button does.
void GameManager::SoloPlayOpponentSelectProc() {
    if (GState::IsFirstEntry()) {
        PlayBgmSound("", "bopple_game_player_select_CGCG");
        if (AudioSource* loop = sound.BgmLoopAudioSource.Get())
            loop->SetPitch(1.0f);
        ClearScreenObject();
        if (GameObject* effect = BoppleObject->FindChild(paths::kBallEffect))
            effect->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            if (AnimationController* animator = HeadAnimator(i))
                animator->Play("Idle");
            ShowHeadSpheres(*Head(i));
            Head(i)->SetActive(true);
            playerSelectPopups[i]->SetActive(false);
            controllerPopups[i]->SetActive(false);
            meterLevels[i] = 0;
            Pad(i)->SetLevelMeter(meterLevels[i]);
        }
        GameObject& popup = *opponentSelectPopup.Get();
        popup.SetActive(true);
        OpponentSelect* opponent = popup.GetComponent<OpponentSelect>();
        // The new head must be handed over before it is painted, because the next-stage button has
        // just replaced both heads. Stages count from 1 and roster rows from 0, so stage 3 shows
        // row 2.
        opponent->SetFaceObject(Head(1));
        opponent->ChangeFaceMaterial(stageNumber - 1);
        Head(0)->SetActive(false);
        opponent->SetOpponentLevel(stageNumber - 1);

        TweenRunner& tweens = GetScene().Tweens();
        // The popup starts turned 90 degrees about X and swings to 0, flat in its parent.
        popup.SetLocalEuler({90, 0, 0});
        tweens.RotateAxisTo(popup, Axis::X, 0, 0.8f, Ease::OutQuad, Space::Local);
        tweens.MoveTo(*Head(1), {0, -8, 0.4f}, 0.8f, Ease::OutQuad);
        tweens.RotateTo(*Head(1), {245, -90, -90}, 0.8f, Ease::OutQuad);
    }

    const int count = GState::GetStateCount();
    if (count % 120 == 0)
        SetHeadBool(1, "Mouse", true);
    else if (count % 122 == 0)
        SetHeadBool(1, "Mouse", false);
}

// Going back to the title also gives up the place on the ladder, since TitleProc sets the stage to
// 1 again.
void GameManager::OnCancelFromOpponentSelect() {
    PlaySound("close", "SE", 1.0f);
    GState::SetCurrentState(State::Title);
    if (GameObject* popup = opponentSelectPopup.Get())
        popup->SetActive(false);
}

} // namespace bopple
