// The game manager's set-up: what it builds when it is created, what it wires
// before its first frame, and the two operations the phases reuse.
#include "match/GameManager.h"

#include "content/ScenePaths.h"
#include "platform/render/Camera.h"
#include "presentation/BurstLook.h"
#include "presentation/PadLook.h"

#include "pads/OpponentSelect.h"
#include "pads/PlayerController.h"
#include "pads/PlayerSelect.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Euler.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "social/AdsManager.h"
#include "social/SNSButtons.h"
#include "text/MultiLanguage.h"

namespace bopple {

// Both are defined here, where MultiLanguage is a complete type, because a unique_ptr can only
// destroy a type it knows in full.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

namespace {

// Accepts null, so the result of a Ref's Get() can be passed straight in even when nothing is
// there.
void Hide(GameObject* object) {
    if (object)
        object->SetActive(false);
}

// Switches off the whole object that carries the component, not just the component.
template <class T> void HideOwner(const Ref<T>& ref) {
    if (T* c = ref.Get())
        c->Object().SetActive(false);
}

} // namespace

// The order matters. The text lookup must exist before the loop hands it to the popups, and the
// popups, pads and heads must exist before the mirroring, the button lookups and the final
// clearing use them. Start() relies on the button references found here.
void GameManager::Awake() {
    Scene& scene = GetScene();
    sound.Bind(*this);
    InitializeTextResources();

    randomNumber.clear();
    for (int i = 0; i < 2; ++i) {
        // Each player's copy is named for the player ("PlayerSelectPopup_1"),
        // so that the trace and a script tell the two apart.
        auto instantiateFor = [&](const Template& prefab) -> GameObject& {
            // The rename is done on a copy, so the shared prefab keeps its own name for the second
            // pass.
            Template named = prefab;
            named.name = paths::PlayerCopy(prefab.name.c_str(), i + 1);
            return scene.Instantiate(named);
        };
        GameObject& selectPopup = instantiateFor(PlayerSelectPopupPrefab);
        GameObject& resultText = instantiateFor(PlayerResultTextPrefab);
        GameObject& pad = instantiateFor(ControllerPopupPrefab);
        GameObject& warning = instantiateFor(WarningTextPrefab);
        playerSelectPopups[i] = scene.RefTo(selectPopup);
        playerResultTexts[i] = scene.RefTo(resultText);
        controllerPopups[i] = scene.RefTo(pad);
        warningTextObjects[i] = scene.RefTo(warning);

        selectPopup.SetParent(scene.FindByName(paths::kCanvas), false);
        resultText.SetParent(scene.FindByName(paths::kCanvas), false);
        pad.SetParent(scene.FindByName(paths::kCanvas), false);
        if (PadLook* look = pad.GetComponent<PadLook>())
            look->player = i;

        GameObject& head = scene.Instantiate(HeadPrefab);
        playerHeadObjects[i] = scene.RefTo(head);
        AnimationController* animator = head.GetComponent<AnimationController>();
        // A head without an animator leaves an empty reference, which SetHeadBool skips.
        HeadAnimators[i] = animator ? scene.RefTo(*animator) : Ref<AnimationController>();

        if (PlayerSelect* select = selectPopup.GetComponent<PlayerSelect>()) {
            select->SetFaceObject(&head);
            select->ButtonEnabled(true);
            // The manager keeps ownership and passes a raw pointer.
            select->SetTextResources(textResources.get());
        }
        warning.SetActive(false);
        head.SetActive(false);
        levelMeterAnimationCoroutines[i] = {};
    }

    GameObject& gosh = scene.Instantiate(GoshTextPrefab);
    GameObject& resultPopup = scene.Instantiate(PlayerResultDestroyPopupPrefab);
    GameObject& opponentPopup = scene.Instantiate(opponentSelectPopupPrefab);
    GoshTextObject = scene.RefTo(gosh);
    playerResultDestroyPopup = scene.RefTo(resultPopup);
    opponentSelectPopup = scene.RefTo(opponentPopup);
    gosh.SetParent(scene.FindByName(paths::kCanvas), false);
    opponentPopup.SetParent(scene.FindByName(paths::kCanvas), false);
    resultPopup.SetParent(scene.FindByName(paths::kCanvas), false);

    // Player 2 sits across the device: mirror that side.
    for (const Ref<GameObject>& ref :
         {playerSelectPopups[1], playerResultTexts[1], controllerPopups[1]}) {
        // Negating y and turning 180 degrees about z puts the copy at the opposite edge, upright
        // for the person there: a popup at y = -200 goes to y = 200.
        GameObject* o = ref.Get();
        const glm::vec3 p = o->LocalPosition();
        o->SetLocalPosition({p.x, -p.y, p.z});
        o->SetLocalEuler({0, 0, 180});
    }
    // The warning text was not put under the canvas. It is mirrored along z and turned about y
    // instead.
    if (GameObject* warning = warningTextObjects[1].Get()) {
        const glm::vec3 p = warning->LocalPosition();
        warning->SetLocalPosition({p.x, p.y, -p.z});
        warning->SetLocalEuler({0, 180, 0});
    }

    // The result of Pad() is used at once, so the pad prefab must carry a PlayerController.
    Pad(0)->SetButtonCallback([this](int score) { Player1ButtonPushed(score); });
    Pad(1)->SetButtonCallback([this](int score) { Player2ButtonPushed(score); });

    GameObject* straw = StrawObject.Get();
    // The limits are the z positions the two markers have at this moment, so moving the straw
    // later does not update them by itself. A missing marker leaves its limit as it was.
    if (GameObject* marker = straw->FindChild(paths::kIndicator1))
        boppleLimits[0] = marker->Position().z;
    if (GameObject* marker = straw->FindChild(paths::kIndicator2))
        boppleLimits[1] = marker->Position().z;

    // A missing object or Button gives an empty reference here, not an error. Start() then adds
    // listeners through these references without a check, so each path has to lead to a Button.
    auto buttonAt = [&](GameObject& root, ScenePath path) {
        GameObject* o = root.FindChild(path);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        return b ? scene.RefTo(*b) : Ref<Button>();
    };
    retryButton = buttonAt(resultPopup, paths::kResultContinueButton);
    goToTitleFromSoloPlayButton = buttonAt(resultPopup, paths::kResultCancelButton);
    goToNextStageButton = buttonAt(resultPopup, paths::kResultOkButton);
    cancelFromOpponentSelectButton = buttonAt(opponentPopup, paths::kOpponentCancelButton);

    // The new popups and texts would otherwise stay on screen until a phase hides them.
    ClearScreenObject();

    // The rank is read first because the label is made from currentPlayerClass, and the label
    // itself sits inside the opponent popup built above.
    currentPlayerClass = ReadPlayerClass();
    SetPlayerClassText();

    // Both reports end in OnInterstitialEnded, so a player waiting after a title or retry press
    // moves on whether the ad was closed or failed.
    if (AdsManager* ads = Ads()) {
        ads->AdsInitialize();
        ads->SetInterstitialCallBack([this] { InterstitialClosed(); });
        ads->SetInterstitialFailedCallBack([this] { InterstitialFailed(); });
    }
}

void GameManager::Start() {
    StartButton->AddListener([this] { OnStartButton(); });
    SoloStartButton->AddListener([this] { OnSoloStartButton(); });
    GoToTitleButton->AddListener([this] { OnGoToTitleButton(); });
    goToTitleFromSoloPlayButton->AddListener([this] { OnGoToTitleButton(); });
    retryButton->AddListener([this] { OnRetryButton(); });
    goToNextStageButton->AddListener([this] { OnNextStageButton(); });
    CompleteOkButton->AddListener([this] { OnCompleteOkButton(); });
    cancelFromOpponentSelectButton->AddListener([this] { OnCancelFromOpponentSelect(); });

    // A callback set before this point is kept. The default one starts the stage that the popup is
    // presenting.
    if (!opponentOkCallback_)
        opponentOkCallback_ = [] {
            GState::SetCurrentState(State::NextStageStart);
        };
    if (GameObject* popup = opponentSelectPopup.Get())
        if (OpponentSelect* select = popup->GetComponent<OpponentSelect>())
            select->SetCallbackOkButton(opponentOkCallback_);

    // Set last, so the listeners are in place before the state steps lead from Idle through Start
    // to Title.
    GState::SetCurrentState(State::Idle);
}

// Phases call this on entry and then switch on what they need, so anything shown before the call
// is lost. The heads, the warning texts and the completion popup are not touched.
void GameManager::ClearScreenObject() {
    if (GameObject* ball = BoppleObject.Get()) {
        ball->SetActive(false);
        // Without this the ball could carry its old speed into the next time it is shown.
        if (RigidBody* body = BallBody())
            body->SetVelocity({0, 0, 0});
    }
    Hide(StrawObject.Get());

    HideOwner(StartButton);
    HideOwner(SoloStartButton);
    HideOwner(GoToTitleButton);
    Hide(SnsButtons.Get());
    HideOwner(TitleText);
    Hide(GoshTextObject.Get());
    Hide(playerResultDestroyPopup.Get());

    for (int i = 0; i < 2; ++i) {
        Hide(controllerPopups[i].Get());
        Hide(playerSelectPopups[i].Get());
        Hide(playerResultTexts[i].Get());
        if (PlayerController* pad = Pad(i))
            pad->SetLevelMeter(0);
    }

    // Puts the camera back 6 units above the origin, pitched 90 degrees to look down, and undoes
    // any framing.
    if (GameObject* camera = GetScene().FindByName(paths::kMainCamera)) {
        camera->SetPosition({0, 6, 0});
        camera->SetEuler({90, 0, 0});
        if (Camera* lens = camera->GetComponent<Camera>())
            lens->framing = 0.0f;
    }
    Hide(opponentSelectPopup.Get());
    if (BurstLook* look = Look())
        look->Clear();
}

// Fresh heads drop whatever the old ones had gathered, such as a crown, a face type's scale or an
// animation state. The animator references and the player popups are pointed at the new heads
// here, but the opponent popup is not: phases that use it must call SetFaceObject(Head(1))
// themselves.
void GameManager::CreateRenewHead() {
    Scene& scene = GetScene();
    for (int i = 0; i < 2; ++i) {
        if (GameObject* old = playerHeadObjects[i].Get())
            scene.Destroy(*old);
        GameObject& head = scene.Instantiate(HeadPrefab);
        playerHeadObjects[i] = scene.RefTo(head);
        AnimationController* animator = head.GetComponent<AnimationController>();
        HeadAnimators[i] = animator ? scene.RefTo(*animator) : Ref<AnimationController>();
        if (GameObject* popup = playerSelectPopups[i].Get())
            if (PlayerSelect* select = popup->GetComponent<PlayerSelect>())
                select->SetFaceObject(&head);
        // The new heads stay hidden until a phase activates them.
        head.SetActive(false);
    }
}

// Searches the scene on each call and may give null. The title and retry buttons then call
// OnInterstitialEnded directly, so the game does not wait for a report.
AdsManager* GameManager::Ads() const {
    return GetScene().FindComponent<AdsManager>();
}

PlayerController* GameManager::Pad(int player) const {
    GameObject* pad = controllerPopups[player].Get();
    return pad ? pad->GetComponent<PlayerController>() : nullptr;
}

GameObject* GameManager::Head(int player) const {
    return playerHeadObjects[player].Get();
}

AnimationController* GameManager::HeadAnimator(int player) const {
    return HeadAnimators[player].Get();
}

RigidBody* GameManager::BallBody() const {
    GameObject* ball = BoppleObject.Get();
    return ball ? ball->GetComponent<RigidBody>() : nullptr;
}

// Does nothing when the head has no animator, so callers need no check of their own.
void GameManager::SetHeadBool(int player, const char* name, bool value) {
    if (AnimationController* animator = HeadAnimator(player))
        animator->SetBool(name, value);
}

} // namespace bopple
