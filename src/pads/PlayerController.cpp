/*
 * Turns pushes into scores through buttonPattern, which SetButtonPlace fills together with the
 * matching images. A finger's push arrives through the pointer trigger and is reported at once; a
 * program's push goes through a routine that waits briefly first. Both end in ReportPush, which
 * looks up the score and tells callBack, then pushWatcher. Awake has to size the pattern before
 * Start or SetButtonPlace writes to it.
 */
#include "pads/PlayerController.h"

#include "content/ScenePaths.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTrigger.h"
#include "text/GlobalVariables.h"

namespace bopple {

void PlayerController::Awake() {
    buttonPattern = std::vector<std::int32_t>(4);
}

void PlayerController::Start() {
    for (int i = 0; i < 4; ++i) {
        GameObject* button = ButtonObject(i);
        // A missing button is skipped, and its slot keeps the zero from Awake.
        if (!button)
            continue;
        // A click has no effect of its own; the press counts when the pointer goes down.
        PadButtons[static_cast<std::size_t>(i)]->AddListener([] {});
        PointerTrigger* trigger = button->GetComponent<PointerTrigger>();
        if (!trigger)
            trigger = &button->AddComponent<PointerTrigger>();
        trigger->triggers.push_back({PointerEventKind::PointerDown, [this, i] {
                                         OnPointerDown(i);
                                     }});
        buttonPattern[static_cast<std::size_t>(i)] = GlobalVariables::NO_BUTTON;
    }
}

GameObject* PlayerController::ButtonObject(int index) const {
    if (index < 0 || index >= static_cast<int>(PadButtons.size()))
        return nullptr;
    Button* button = PadButtons[static_cast<std::size_t>(index)].Get();
    return button ? &button->Object() : nullptr;
}

void PlayerController::ShowImage(int index, ScenePath name, bool show) const {
    if (GameObject* button = ButtonObject(index))
        if (GameObject* image = button->FindChild(name))
            image->SetActive(show);
}

void PlayerController::HideKindImages(int index) const {
    // Only the images go. The kind stays in buttonPattern, so ShowPush can hide a button first and
    // still have it scored.
    ShowImage(index, paths::kPadButtonNg, false);
    ShowImage(index, paths::kPadButtonOk, false);
    ShowImage(index, paths::kPadButtonX5, false);
}

void PlayerController::SetButtonCallback(std::function<void(std::int32_t)> callback) {
    callBack = std::move(callback);
}

void PlayerController::OnPointerDown(int index) {
    ShowPush(index);
}

void PlayerController::ShowPush(int number) {
    HideKindImages(number);
    ReportPush(number);
}

void PlayerController::ReportPush(int index) {
    // Score and position are both taken before callBack runs, so the callback can read
    // GetLastPushedPosition for this push, and a new layout it makes cannot change the score.
    const int score = GetScore(index);
    if (GameObject* button = ButtonObject(index))
        lastPushedPosition = button->Position();
    if (callBack)
        callBack(score);
    if (pushWatcher)
        pushWatcher(index);
}

int PlayerController::GetScore(int button_number) const {
    if (button_number < 0 || button_number >= static_cast<int>(buttonPattern.size()))
        return 0;
    switch (buttonPattern[static_cast<std::size_t>(button_number)]) {
    case GlobalVariables::OK_BUTTON: return 1;
    case GlobalVariables::NG_BUTTON: return -5;
    case GlobalVariables::X5_BUTTON: return 5;
    default: return 0;
    }
}

// The tens pick the X5 button and the remainder by 5 the OK button, both counted from 1; the rest
// are NG. For 23, t is 2 and o is 3, so button 1 is X5, button 2 is OK, and 0 and 3 stay NG. For
// 20, o is 0 and no button is OK.
void PlayerController::SetButtonPlace(int number) {
    if (number == -1) {
        // Blanks the images only; buttonPattern keeps the kinds of the last layout.
        for (int i = 0; i < MAX_BUTTON; ++i)
            HideKindImages(i);
        return;
    }
    for (int i = 0; i < MAX_BUTTON; ++i) {
        ShowImage(i, paths::kPadButtonNg, true);
        ShowImage(i, paths::kPadButtonOk, false);
        ShowImage(i, paths::kPadButtonX5, false);
        buttonPattern[static_cast<std::size_t>(i)] = GlobalVariables::NG_BUTTON;
    }
    int t = 0;
    if (number >= 11) {
        t = number / 10;
        if (t >= 1 && t <= MAX_BUTTON) {
            ShowImage(t - 1, paths::kPadButtonX5, true);
            ShowImage(t - 1, paths::kPadButtonNg, false);
            buttonPattern[static_cast<std::size_t>(t - 1)] = GlobalVariables::X5_BUTTON;
        }
    }
    const int o = number % 5;
    if (o >= 1 && o <= MAX_BUTTON) {
        ShowImage(o - 1, paths::kPadButtonOk, true);
        ShowImage(o - 1, paths::kPadButtonNg, false);
        buttonPattern[static_cast<std::size_t>(o - 1)] = GlobalVariables::OK_BUTTON;
        // When both land on one button, as with 11 or 22, OK has already replaced X5 in the
        // pattern, so the X5 image must go too.
        if (t == o)
            ShowImage(o - 1, paths::kPadButtonX5, false);
    }
}

void PlayerController::PushButton(int number) {
    StartRoutine(PushButtonAnimation(number), "PushButtonAnimation");
}

Routine PlayerController::PushButtonAnimation(int number) {
    HideKindImages(number);
    co_await WaitSeconds{0.05};
    // Read after the wait, like the score in ReportPush: a layout set during those 0.05 seconds
    // decides what the push is worth.
    if (!programReportsHeld)
        ReportPush(number);
}

void PlayerController::SetInvalidPanel(bool on_off) {
    if (GameObject* panel = InvalidPanel.Get())
        panel->SetActive(on_off);
}

void PlayerController::SetLevelMeter(float level) {
    if (GameObject* meter = Object().FindChild(paths::kLevelMeter))
        if (Image* image = meter->GetComponent<Image>())
            image->fillAmount = level;
}

} // namespace bopple
