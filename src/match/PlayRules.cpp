// The match itself: every physics step of Play turns the pushes collected
// since the last step into impulses on the ball, meter changes, new layouts
// and labels, and decides the match at a limit marker or a full meter.
#include "match/GameManager.h"

#include "content/ScenePaths.h"
#include "pads/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Haptics.h"
#include "platform/physics/RigidBody.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/trace/Trace.h"
#include "platform/ui/KeepInside.h"
#include "platform/ui/Text.h"
#include "text/GlobalVariables.h"

#include <string>

namespace bopple {

namespace {
// How far a combo or miss label keeps from the screen's edge.
constexpr float kLabelMargin = 12.0f;
} // namespace

namespace {
constexpr float kShowWarningBand = 0.3f;
constexpr float kHideWarningBand = 0.4f;
constexpr float kSemitoneUp = 1.05946f;
} // namespace

void GameManager::Player1ButtonPushed(int ok_ng_x5) {
    callbackPlayerScores[0] = ok_ng_x5;
    GetServices().trace.Emit("push", {{"player", 1}, {"score", ok_ng_x5}});
}

void GameManager::Player2ButtonPushed(int ok_ng_x5) {
    callbackPlayerScores[1] = ok_ng_x5;
    GetServices().trace.Emit("push", {{"player", 2}, {"score", ok_ng_x5}});
}

void GameManager::PlayProc() {
    GameObject& ball = *BoppleObject.Get();
    RigidBody* body = BallBody();

    if (GState::IsFirstEntry()) {
        if (GetServices().random.Value() < 0.93f)
            PlayBgmSound("bopple_game_play_intro", "bopple_game_play_loop");
        else
            PlayBgmSound("bopple_zibzibstage_intro", "bopple_zibzibstage_loop");
        for (int p = 0; p < 2; ++p) {
            callbackPlayerScores[p] = 0;
            meterLevels[p] = 0;
            buttonPatternCounters[p] = 0;
            comboContinuousCounts[p] = 0;
            Pad(p)->SetButtonPlace(
                randomNumber[static_cast<std::size_t>(buttonPatternCounters[p])]);
            SetHeadBool(p, "Mouse", false);
            SetHeadBool(p, "Cheek", false);
        }
        winPlayer = 0;
    }

    // 1. The computer's push.
    if (playerNumber == 1 && cpuButtonIntervalFlag) {
        cpuButtonIntervalFlag = false;
        const Opponent& opponent =
            GlobalVariables::Roster[static_cast<std::size_t>(stageNumber - 1)];
        CpuButtonPushProc(opponent.speed, opponent.accuracy);
    }

    // 2. The limit markers.
    bool decided = false;
    const float z = ball.Position().z;
    if (z < boppleLimits[0]) {
        winPlayer = 2;
        GState::SetCurrentState(State::LoseAnimation);
        decided = true;
    } else if (z > boppleLimits[1]) {
        winPlayer = 1;
        GState::SetCurrentState(State::LoseAnimation);
        decided = true;
    }

    // 3. The warning labels, and in solo play the music a semitone up near the player's limit.
    auto setMusicPitch = [&](float pitch) {
        for (const Ref<AudioSource>& source : {sound.BgmLoopAudioSource, sound.BgmIntroAudioSource})
            if (AudioSource* s = source.Get())
                s->SetPitch(pitch);
    };
    if (z < boppleLimits[0] + kShowWarningBand) {
        warningTextObjects[0]->SetActive(true);
        if (playerNumber == 1)
            setMusicPitch(kSemitoneUp);
    } else if (z > boppleLimits[1] - kShowWarningBand) {
        warningTextObjects[1]->SetActive(true);
    }
    if (z > boppleLimits[0] + kHideWarningBand) {
        warningTextObjects[0]->SetActive(false);
        if (playerNumber == 1)
            setMusicPitch(1.0f);
    }
    if (z < boppleLimits[1] - kHideWarningBand)
        warningTextObjects[1]->SetActive(false);

    // 4. A full meter wins; checked after the limits, so it has the last word.
    // Both meters full in one step is no win for player 1 by order: as with
    // two equal pushes, the one who has driven the ball onto the other's side
    // wins, and a ball exactly at the centre is decided by the seeded draw.
    const bool full[2] = {meterLevels[0] >= 1, meterLevels[1] >= 1};
    if (full[0] || full[1]) {
        if (full[0] && full[1])
            winPlayer = z > 0 ? 1 : z < 0 ? 2 : (GetServices().random.Value() < 0.5f ? 1 : 2);
        else
            winPlayer = full[0] ? 1 : 2;
        GState::SetCurrentState(State::LoseAnimation);
        decided = true;
    }
    if (decided)
        GetServices().trace.Emit("match",
                                 {{"winner", winPlayer},
                                  {"ball_z", z},
                                  {"meters", std::vector<double>{meterLevels[0], meterLevels[1]}}});

    // 5. The meter shake near a full meter.
    for (int p = 0; p < 2; ++p) {
        if (meterLevels[p] >= 0.8f)
            LevelMeterShake(p, true);
        else if (meterLevels[p] <= 0.75f)
            LevelMeterShake(p, false);
    }

    // 6. The pushes. Each push's impulse is applied once, in its own pass, so
    // two equal correct pushes in one step cancel out.
    const float F = boppleForce;
    for (int p = 0; p < 2; ++p) {
        const int s = callbackPlayerScores[p];
        if (s != 0) {
            float A = 0.0f;
            if (s >= 1) {
                if (AudioSource* source = CorrectIncorrectAudioSource[p].Get())
                    PlaySound(*source, "correct");
                PlaySound("reverse", "SE", 1.0f);
                // Felt by the hand on a person's pad, not for the computer's.
                if (p == 0 || playerNumber == 2)
                    GetServices().haptics.Feel(Buzz::Push, p + 1);
                StartRoutine(ButtonPushProcAnimation(p), "ButtonPushProcAnimation");
                const float c = static_cast<float>(comboContinuousCounts[p]);
                if (p == 0)
                    A = (A + F * static_cast<float>(s)) + (F + c * 0.0001f);
                else
                    A = (A - F * static_cast<float>(s)) - (F + c * 0.0001f);
            } else {
                if (AudioSource* source = CorrectIncorrectAudioSource[p].Get())
                    PlaySound(*source, "incorrect");
                const float vz = body ? body->Velocity().z : 0.0f;
                if (p == 1 && vz < 0)
                    A = A + (F + F);
                else if (p == 0 && vz > 0)
                    A = A + F * -2.0f;
            }
            if (body)
                body->AddImpulse({0, 0, A});
            meterLevels[p] = meterLevels[p] + static_cast<float>(s) / 25.0f;

            buttonPatternCounters[p] += 1;
            if (buttonPatternCounters[p] >= static_cast<int>(randomNumber.size()))
                buttonPatternCounters[p] = 0;
            Pad(p)->SetButtonPlace(
                randomNumber[static_cast<std::size_t>(buttonPatternCounters[p])]);

            ShowPushLabel(p, s);
        }
        callbackPlayerScores[p] = 0;
        meterLevels[p] = meterLevels[p] - 0.0002f;
        if (meterLevels[p] <= 0)
            meterLevels[p] = 0;
        Pad(p)->SetLevelMeter(meterLevels[p]);
    }
}

void GameManager::ShowPushLabel(int p, int s) {
    Scene& scene = GetScene();
    const float xOffset = p == 0 ? -0.2f : 0.2f;
    const float zRotation = p == 0 ? 0.0f : 180.0f;
    const float deltaPos = p == 0 ? 1.0f : -1.0f;

    GameObject* label = nullptr;
    if (s >= 1) {
        comboContinuousCounts[p] += s;
        label = &scene.Instantiate(ComboPrefab);
    } else {
        comboContinuousCounts[p] = 0;
        label = &scene.Instantiate(MissPrefab);
    }
    label->SetParent(scene.FindByName(paths::kCanvas), false);
    const glm::vec3 at = Pad(p)->GetLastPushedPosition();
    label->SetPosition(at);
    label->SetPosition({at.x + xOffset, at.y, at.z});
    label->SetLocalEuler({0, 0, zRotation});
    KeepInsideCanvas(*label, kLabelMargin);
    if (s >= 1)
        if (Text* text = label->GetComponent<Text>())
            text->SetText(std::to_string(comboContinuousCounts[p]) + " COMBO!!");
    StartRoutine(TextDisappearAnimation(scene.RefTo(*label), 0.05f, 0.04f, deltaPos, true),
                 "TextDisappearAnimation");
}

} // namespace bopple
