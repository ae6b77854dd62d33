#include "app/AutoPlayer.h"

#include "app/ScriptInput.h"
#include "content/ScenePaths.h"
#include "match/GameManager.h"
#include "pads/PlayerController.h"
#include "platform/ads/AdsSdk.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "social/InformationPopup.h"
#include "text/GlobalVariables.h"

namespace bopple {

namespace {
// How long a person looks at a screen before pressing on, in steps.
constexpr int kTitlePause = 40;
constexpr int kOpponentPause = 90;
constexpr int kResultPause = 90; // a look at the result before pressing on
constexpr int kCompletePause = 120;
constexpr int kAdLook = 150; // steps spent looking at the house advertisement
} // namespace

AutoPlayer::AutoPlayer(Mode mode, Scene& scene, UiEventSystem& ui, const FrameLoop& loop,
                       std::uint64_t seed)
    : mode_(mode), scene_(scene), ui_(ui), loop_(loop), random_(seed * 7919 + 17) {}

void AutoPlayer::Deliver() {
    const std::uint64_t nextStep = loop_.StepsRun() + 1;
    const double due = static_cast<double>(nextStep - 1) * Clock::kStepSeconds;
    if (due > scene_.GetServices().clock.FrameTime() + 1e-9 || nextStep == lastStep_)
        return;
    lastStep_ = nextStep;
    if (GameManager* manager = scene_.FindComponent<GameManager>())
        Act(*manager);
}

bool AutoPlayer::ClickIfShown(GameObject* button) {
    if (!button || !button->ActiveInHierarchy())
        return false;
    return ui_.Click(*button);
}

void AutoPlayer::NewMatchHands() {
    for (Hand& hand : hands_) {
        // A person's form varies from match to match.
        hand.accuracy = 0.86f + 0.1f * random_.Value();
        hand.minInterval = 6 + random_.Range(0, 2);
        hand.maxInterval = hand.minInterval + 3;
        hand.nextPushStep = random_.Range(1, 6);
    }
}

void AutoPlayer::Act(GameManager& manager) {
    const State state = GState::GetCurrentState();
    if (static_cast<int>(state) != lastState_) {
        lastState_ = static_cast<int>(state);
        stateSteps_ = 0;
    }
    ++stateSteps_;

    // In a window the house advertisement waits for its close button: after
    // a look at it, the player presses it, as a person would.
    GameObject* ad = scene_.FindByNameOrNull(paths::kInterstitialAd);
    if (ad && ad->ActiveInHierarchy() &&
        scene_.GetServices().ads.autoCloseSeconds == AdsSdk::kNever) {
        if (++adSteps_ >= kAdLook)
            ClickIfShown(ad->FindChild(paths::kCloseAdButton));
        return;
    }
    adSteps_ = 0;

    // A popup over the screen (the information popup) is closed first.
    if (InformationPopup* info = scene_.FindComponent<InformationPopup>()) {
        if (stateSteps_ % 20 == 0)
            if (GameObject* close = info->Object().FindChild(paths::kInfoClose))
                ClickIfShown(close);
        return;
    }

    switch (state) {
    case State::Title:
        if (completed_ || (mode_ == Mode::Versus && matchesStarted_ >= kVersusMatches)) {
            finished_ = true;
            return;
        }
        if (stateSteps_ == kTitlePause) {
            GameObject* start = mode_ == Mode::Solo ? &manager.SoloStartButton->Object()
                                                    : &manager.StartButton->Object();
            ClickIfShown(start);
        }
        return;
    case State::PlayerSelect:
        for (int i = 0; i < 2; ++i) {
            GameObject* popup = manager.playerSelectPopups[i].Get();
            if (!popup || stateSteps_ < 50 + 25 * i || stateSteps_ % 12 != 0)
                continue;
            // A few looks at the other faces, then OK.
            if (faceClicks_[i] < 1 + i * 2) {
                if (ClickIfShown(popup->FindChild(paths::kSelectNextButton)))
                    ++faceClicks_[i];
            } else {
                ClickIfShown(popup->FindChild(paths::kSelectOkButton));
            }
        }
        return;
    case State::SoloPlayOpponentSelect:
        if (stateSteps_ == kOpponentPause)
            if (GameObject* popup = manager.opponentSelectPopup.Get())
                ClickIfShown(popup->FindChild(paths::kSelectOkButton));
        return;
    case State::PrePlay:
        if (stateSteps_ == 1) {
            ++matchesStarted_;
            faceClicks_ = {0, 0};
            NewMatchHands();
        }
        return;
    case State::Play:
        // Play's first step clears the pads' pushes: a press before it is lost.
        if (GState::GetStateCount() < 1)
            return;
        // The computer plays player 2's side in solo play.
        for (int player = 0; player < (manager.playerNumber == 1 ? 1 : 2); ++player)
            if (stateSteps_ >= hands_[player].nextPushStep) {
                Push(manager, player);
                hands_[player].nextPushStep =
                    stateSteps_ +
                    random_.Range(hands_[player].minInterval, hands_[player].maxInterval + 1);
            }
        return;
    case State::GameOver: {
        // Whichever way on the result screen offers: the title after two
        // players, the next stage after a won stage, a retry after a lost one,
        // once it has been on screen for a while.
        GameObject* shown = nullptr;
        for (const Ref<Button>* button :
             {&manager.GoToTitleButton, &manager.goToNextStageButton, &manager.retryButton})
            if (button->Get() && (*button)->Object().ActiveInHierarchy()) {
                shown = &(*button)->Object();
                break;
            }
        resultShownSteps_ = shown ? resultShownSteps_ + 1 : 0;
        if (shown && resultShownSteps_ >= kResultPause && ClickIfShown(shown))
            resultShownSteps_ = 0;
        return;
    }
    case State::GameComplete:
        completed_ = true;
        if (stateSteps_ == kCompletePause && manager.CompleteOkButton.Get())
            ClickIfShown(&manager.CompleteOkButton->Object());
        return;
    default: return;
    }
}

void AutoPlayer::Push(GameManager& manager, int player) {
    GameObject* pad = manager.controllerPopups[player].Get();
    PlayerController* controller = pad ? pad->GetComponent<PlayerController>() : nullptr;
    if (!controller)
        return;
    // What the pad shows: the OK button, and the bonus one if there is one.
    int ok = -1, bonus = -1;
    for (int i = 0; i < PlayerController::MAX_BUTTON; ++i) {
        const int score = controller->GetScore(i);
        if (score == 1)
            ok = i;
        else if (score == 5)
            bonus = i;
    }
    int button = random_.Range(0, PlayerController::MAX_BUTTON);
    if (ok >= 0 && random_.Value() < hands_[player].accuracy)
        button = bonus >= 0 && random_.Value() < 0.7f ? bonus : ok;
    PressPadButton(scene_, ui_, player, button);
}

} // namespace bopple
