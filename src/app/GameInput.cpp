/*
 * Turns queued input actions into presses on the buttons the current screen shows. ApplyAll
 * empties the queue and hands its actions to Apply in order; Apply lets an open overlay take the
 * action first, then picks a button from the state in GState and the GameManager found in the
 * scene. Pad presses go through the UI event system as a pointer going down and up, screen keys as
 * a click. Muting and quitting change the object's own state instead. A button that is absent or
 * hidden makes its action do nothing.
 */
#include "app/GameInput.h"

#include "content/ScenePaths.h"
#include "match/GState.h"
#include "match/GameManager.h"
#include "pads/PlayerController.h"
#include "pads/PlayerSelect.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "social/InformationPopup.h"

namespace bopple {

namespace {

// Null stands for both absent and hidden, so lookups can be chained and tested once at the end.
GameObject* Shown(GameObject* object) {
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

// The reference is tested before it is followed, since an unset one has no object to ask for.
GameObject* Shown(const Ref<Button>& button) {
    return Shown(button.Get() ? &button->Object() : nullptr);
}

PlayerSelect* SelectOf(const Ref<GameObject>& popup) {
    return popup.Get() ? popup->GetComponent<PlayerSelect>() : nullptr;
}

// The face select popup the screen keys work on: the player's own, or the
// first one not yet confirmed.
PlayerSelect* OpenFaceSelect(GameManager& manager, int player) {
    // A named player gets only their own popup: once player 0 has confirmed, their key finds
    // nothing rather than acting on player 1's face. Any other number, such as -1, falls through
    // to the search. The test also has to come before the cast, which would turn a negative number
    // into a huge index.
    if (player == 0 || player == 1) {
        PlayerSelect* own = SelectOf(manager.playerSelectPopups[static_cast<std::size_t>(player)]);
        return own && !own->IsFaceOk() ? own : nullptr;
    }
    for (const Ref<GameObject>& popup : manager.playerSelectPopups)
        if (PlayerSelect* select = SelectOf(popup); select && !select->IsFaceOk())
            return select;
    return nullptr;
}

} // namespace

// Pad pointers are numbered from kFingerPointerLimit up, one for each player and button, so a key
// press does not share an id with a finger below that limit. Player 1's button 2 gets the limit +
// kPadButtons + 2. Ids stay distinct only while `button` is below kPadButtons.
int GameInput::PadPointerId(int player, int button) {
    return kFingerPointerLimit + player * KeyBindings::kPadButtons + button;
}

GameInput::GameInput(Scene& scene, UiEventSystem& ui, AppSettings& settings)
    : scene_(scene), ui_(ui), settings_(settings) {}

// Looked up afresh on each call and not kept; callers must expect null when the scene has no
// manager.
GameManager* GameInput::Manager() const {
    return scene_.FindComponent<GameManager>();
}

GameObject* GameInput::MainButton(int player) const {
    GameManager* manager = Manager();
    if (!manager)
        return nullptr;
    switch (GState::GetCurrentState()) {
    case State::Title: return Shown(manager->SoloStartButton);
    case State::PlayerSelect: {
        PlayerSelect* select = OpenFaceSelect(*manager, player);
        return select ? Shown(select->SelectOkButton) : nullptr;
    }
    case State::SoloPlayOpponentSelect: {
        GameObject* popup = Shown(manager->opponentSelectPopup.Get());
        return popup ? Shown(popup->FindChild(paths::kOpponentOkButton)) : nullptr;
    }
    // The order decides when several are up: going on to the next stage wins over a retry, and
    // both win over the title.
    case State::GameOver:
        for (const Ref<Button>* button :
             {&manager->goToNextStageButton, &manager->retryButton, &manager->GoToTitleButton})
            if (GameObject* shown = Shown(*button))
                return shown;
        return nullptr;
    case State::GameComplete: return Shown(manager->CompleteOkButton);
    default: return nullptr;
    }
}

GameObject* GameInput::SecondButton(int player) const {
    GameManager* manager = Manager();
    if (!manager)
        return nullptr;
    switch (GState::GetCurrentState()) {
    case State::Title: return Shown(manager->StartButton);
    case State::PlayerSelect: {
        PlayerSelect* select = OpenFaceSelect(*manager, player);
        return select ? Shown(select->NextFaceButton) : nullptr;
    }
    default: return nullptr;
    }
}

GameObject* GameInput::BackButton() const {
    GameManager* manager = Manager();
    if (!manager)
        return nullptr;
    switch (GState::GetCurrentState()) {
    case State::SoloPlayOpponentSelect: return Shown(manager->cancelFromOpponentSelectButton);
    case State::GameOver: return Shown(manager->goToTitleFromSoloPlayButton);
    default: return nullptr;
    }
}

void GameInput::ClickIfShown(GameObject* button) {
    if (button && button->ActiveInHierarchy())
        ui_.Click(*button);
}

// Presses at the button's place on the canvas instead of calling the controller. Down and up share
// one id and one position, so together they make a complete press with nothing left held.
void GameInput::PressPad(int player, int button) {
    GameManager* manager = Manager();
    if (!manager || player < 0 || player > 1)
        return;
    GameObject* pad = Shown(manager->controllerPopups[static_cast<std::size_t>(player)].Get());
    PlayerController* controller = pad ? pad->GetComponent<PlayerController>() : nullptr;
    // The bounds are checked here because the cast below would turn a negative button into a huge
    // index.
    if (!controller || button < 0 || button >= static_cast<int>(controller->PadButtons.size()))
        return;
    GameObject* target = Shown(controller->PadButtons[static_cast<std::size_t>(button)]);
    if (!target)
        return;
    const glm::vec2 at = ui_.CanvasPositionOf(*target);
    const int pointer = PadPointerId(player, button);
    ui_.PointerDown(pointer, at);
    ui_.PointerUp(pointer, at);
}

// While the advertisement is shown the popup is not considered, so with both up the first press
// closes the advertisement and a later one the popup.
GameObject* GameInput::OverlayClose() const {
    // The house advertisement over everything, then the information popup.
    if (GameObject* ad = Shown(scene_.FindByNameOrNull(paths::kInterstitialAd)))
        return Shown(ad->FindChild(paths::kCloseAdButton));
    if (InformationPopup* info = scene_.FindComponent<InformationPopup>())
        return Shown(info->Object().FindChild(paths::kInfoClose));
    return nullptr;
}

void GameInput::ScrollInformation(const InputAction& wheel) {
    InformationPopup* info = scene_.FindComponent<InformationPopup>();
    if (!info)
        return;
    // The popup's main scroll area is the default; the game list takes the wheel only when it is
    // shown and the pointer is over it or something inside it.
    GameObject* target = info->Object().FindChild(paths::kInfoScroll);
    GameObject* list = Shown(info->Object().FindChild(paths::kInfoGameList));
    const GameObject* under = ui_.HitTest({wheel.x, wheel.y});
    if (list && under && (under == list || under->IsDescendantOf(*list)))
        target = list;
    if (ScrollRect* scroll = target ? target->GetComponent<ScrollRect>() : nullptr)
        scroll->SetScrollOffset(scroll->ScrollOffset() + wheel.amount);
}

void GameInput::Apply(const InputAction& action) {
    using Kind = InputAction::Kind;
    // Over the screen: the keys that would press on close it, and nothing else.
    if (GameObject* close = OverlayClose()) {
        // Esc and Enter close the house advertisement and the information popup.
        if (action.kind == Kind::Back || action.kind == Kind::Main) {
            ClickIfShown(close);
            return;
        }
        // The wheel is handled only here, with an overlay open; the switch below ignores it.
        if (action.kind == Kind::Scroll) {
            ScrollInformation(action);
            return;
        }
        // Muting, quitting, full screen and copying the replay pass through an overlay. A pad or
        // second-button key stops here, so it cannot press what lies underneath.
        if (action.kind != Kind::ToggleMute && action.kind != Kind::Quit &&
            action.kind != Kind::ToggleFullScreen && action.kind != Kind::CopyReplay)
            return;
    }
    switch (action.kind) {
    case Kind::PadButton: PressPad(action.player, action.button); return;
    case Kind::Main: ClickIfShown(MainButton(action.player)); return;
    case Kind::Second: ClickIfShown(SecondButton(action.player)); return;
    case Kind::Back:
        // Back on the title asks to quit by setting a flag. Elsewhere it clicks the screen's back
        // button, and where BackButton has none, as in PlayerSelect, the null is ignored.
        if (GState::GetCurrentState() == State::Title)
            quit_ = true;
        else
            ClickIfShown(BackButton());
        return;
    case Kind::ToggleMute:
        // The setting is flipped before ApplyMute, which reads the new value from it.
        settings_.muted = !settings_.muted;
        ApplyMute(scene_.GetServices(), settings_);
        return;
    case Kind::Quit: quit_ = true; return;
    case Kind::ToggleFullScreen: return;
    case Kind::Scroll: return;
    case Kind::CopyReplay: return; // the session's: it knows the match's code
    }
}

void GameInput::ApplyAll(std::vector<InputAction>& actions) {
    // Taken first: an action's handlers may queue more for the next frame.
    const std::vector<InputAction> now = std::exchange(actions, {});
    // Each action looks up the overlay and state anew, so it meets the screen as the actions
    // before it left it.
    for (const InputAction& action : now)
        Apply(action);
}

// Can be called again whenever the bindings change. Pads are taken without the Shown test, so
// hidden ones are labelled too; a missing pad, button or label is skipped.
void GameInput::LabelPadKeys(const KeyBindings& keys) {
    GameManager* manager = Manager();
    if (!manager)
        return;
    for (int player = 0; player < KeyBindings::kPlayers; ++player) {
        GameObject* pad = manager->controllerPopups[static_cast<std::size_t>(player)].Get();
        PlayerController* controller = pad ? pad->GetComponent<PlayerController>() : nullptr;
        if (!controller)
            continue;
        for (std::size_t i = 0; i < controller->PadButtons.size(); ++i) {
            Button* button = controller->PadButtons[i].Get();
            GameObject* label = button ? button->Object().FindChild(paths::kPadButtonKey) : nullptr;
            Text* text = label ? label->GetComponent<Text>() : nullptr;
            if (!text)
                continue;
            const std::string name = keys.PadKeyName(player, static_cast<int>(i));
            // An unchanged name is not set again, so repeated calls leave the text alone.
            if (text->GetText() != name)
                text->SetText(name);
        }
    }
}

} // namespace bopple
