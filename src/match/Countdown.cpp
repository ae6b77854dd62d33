// The countdown that opens every match: heads, straw and ball come in, the
// pads turn up, "ready" and "go", then play.
#include "match/GameManager.h"

#include "pads/PlayerController.h"
#include "platform/animation/AnimationController.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Text.h"

namespace bopple {

// A timeline over the steps counted since the state was set. Each block tests for one exact count,
// so it runs once per countdown, and a count that was skipped would lose its block.
void GameManager::PrePlayProc() {
    TweenRunner& tweens = GetScene().Tweens();
    const int count = GState::GetStateCount();

    if (GState::IsFirstEntry()) {
        StopBgmSound();
        Pad(0)->SetButtonPlace(-1);
        Pad(1)->SetButtonPlace(-1);
    }

    // Straw and ball are set to zero scale before their tweens start, so that they grow from
    // nothing. The straw also makes four full turns, 1440 degrees, in the same 0.8 seconds.
    if (count == 20) {
        SetHeadBool(0, "Eye", false);
        SetHeadBool(1, "Eye", false);
        GameObject& straw = *StrawObject.Get();
        straw.SetPosition({0, 0, 0});
        straw.SetActive(true);
        // The heads mirror each other: both close in on the centre along z, from a distance of 3.0
        // to 2.34.
        tweens.MovePath(*Head(0), {{-0.01f, 0.811f, -3.0f}, {-0.01f, 0.811f, -2.34f}}, 2.2f,
                        Ease::OutQuad);
        tweens.MovePath(*Head(1), {{-0.01f, 0.811f, 3.0f}, {-0.01f, 0.811f, 2.34f}}, 2.2f,
                        Ease::OutQuad);
        tweens.RotateAxisTo(straw, Axis::Z, 1440, 0.8f, Ease::OutQuad);
        straw.SetLocalScale({0, 0, 0});
        tweens.ScaleTo(straw, {1.5f, 1.2f, 1.5f}, 0.8f, Ease::OutQuad);
        GameObject& ball = *BoppleObject.Get();
        ball.SetLocalScale({0, 0, 0});
        tweens.ScaleTo(ball, {0.25f, 0.25f, 0.25f}, 0.8f, Ease::OutQuad);
        tweens.RotateTo(*Head(0), {0, 0, 0}, 0.8f, Ease::OutQuad);
        tweens.RotateTo(*Head(1), {0, 180, 0}, 0.8f, Ease::OutQuad);
        // The face-select popups turn away only where they are shown (two
        // players); a hidden one's turn would wait for its next showing.
        for (int i = 0; i < 2; ++i)
            if (GameObject* popup = playerSelectPopups[i].Get();
                popup && popup->ActiveInHierarchy())
                tweens.RotateAxisTo(*popup, Axis::X, 90, 0.8f, Ease::OutQuad);
    }

    // Both pairs of popups must exist by this step, as the select popups hand over to the
    // controller pads here.
    if (count == 60) {
        playerSelectPopups[0]->SetActive(false);
        playerSelectPopups[1]->SetActive(false);
        BoppleObject->SetActive(true);
        BoppleObject->SetPosition({0, 0, 0});
        controllerPopups[0]->SetActive(true);
        controllerPopups[1]->SetActive(true);
        controllerPopups[0]->SetLocalEuler({90, 0, 0});
        controllerPopups[1]->SetLocalEuler({90, 0, 180});
        Pad(0)->SetInvalidPanel(false);
        // With one player, the second pad is the one CpuButtonPushProc pushes.
        Pad(1)->SetInvalidPanel(playerNumber == 1);
        for (int i = 0; i < 2; ++i)
            tweens.RotateAxisTo(*controllerPopups[i].Get(), Axis::X, 90, 0.8f, Ease::OutQuad);
    }

    // Both labels stand for 0.5 seconds, then grow by 0.0075 a frame: about 27 frames up to 1.2
    // times their size and about 40 more while they fade. The zero drift keeps them in place, and
    // the final false keeps the objects, since these are scene fields that every countdown uses
    // again.
    if (count == 100) {
        PlaySound("ready", "SE", 1.0f);
        StartRoutine(
            TextDisappearAnimation(GetScene().RefTo(ReadyText->Object()), 0.5f, 0.0075f, 0, false),
            "TextDisappearAnimation");
        StartRoutine(
            TextDisappearAnimation(GetScene().RefTo(Ready2Text->Object()), 0.5f, 0.0075f, 0, false),
            "TextDisappearAnimation");
    }

    if (count == 160) {
        PlaySound("go", "SE", 1.0f);
        StartRoutine(
            TextDisappearAnimation(GetScene().RefTo(GoText->Object()), 0.5f, 0.0075f, 0, false),
            "TextDisappearAnimation");
        StartRoutine(
            TextDisappearAnimation(GetScene().RefTo(Go2Text->Object()), 0.5f, 0.0075f, 0, false),
            "TextDisappearAnimation");
    }

    // Setting the state also puts the count back to 0, so play times itself from its own start.
    if (count == 220)
        GState::SetCurrentState(State::Play);
}

} // namespace bopple
