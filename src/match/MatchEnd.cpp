// The end of a match: the ball's last dash at the loser, the shock text, and
// the loser's face bursting in one of nine ways before the result shows.
#include "match/GameManager.h"

#include "content/ScenePaths.h"
#include "pads/PlayerController.h"
#include "platform/animation/AnimationController.h"
#include "platform/input/Haptics.h"
#include "platform/physics/RigidBody.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/Euler.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/trace/Trace.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/BurstLook.h"
#include "social/SNSButtons.h"
#include "text/GlobalVariables.h"
#include "text/MultiLanguage.h"

#include <array>
#include <iterator>
#include <string>

namespace bopple {

namespace {

// A null root or a missing child is passed over, so callers can hand in the result of a Ref's
// Get() unchecked.
void SetActiveAt(GameObject* root, ScenePath path, bool active) {
    if (root)
        if (GameObject* child = root->FindChild(path))
            child->SetActive(active);
}

void SetTextOf(GameObject* object, const std::string& value) {
    if (object)
        if (Text* text = object->GetComponent<Text>())
            text->SetText(value);
}

void SetTextAt(GameObject* root, ScenePath path, const std::string& value) {
    SetTextOf(root ? root->FindChild(path) : nullptr, value);
}

// The close-up's lens narrows onto the loser's head as the camera glides in,
// until the head fills close to half the screen's width.
constexpr float kCloseUpWidth = 0.45f;
// The head sits in the middle, between the two players' captions.
constexpr float kCloseUpHeight = 0.0f;
// The head's half width (ears included) at the template's scale of 0.08.
constexpr float kHeadHalfWidth = 0.44f;
constexpr float kHeadScale = 0.08f;

// Aims the lens once at the head's present place and size, then raises framing from 0 to 1 over
// 0.6 s, the same time and easing as the camera's glide along Z. Without a lens or a head the view
// is left as it is.
void FrameCloseUp(GameObject& camera, const GameObject* head) {
    Camera* lens = camera.GetComponent<Camera>();
    if (!lens || !head)
        return;
    lens->subject = head->Position();
    // The half width scales with the head: a local scale of 0.08 gives 0.44, a scale of 0.04 gives
    // 0.22.
    lens->subjectRadius = kHeadHalfWidth * head->LocalScale().x / kHeadScale;
    lens->subjectWidth = kCloseUpWidth;
    lens->subjectHeight = kCloseUpHeight;
    lens->framing = 0.0f;
    camera.GetScene().Tweens().Value(camera, 0.0f, 1.0f, 0.6f, Ease::OutQuad, [&camera](float t) {
        if (Camera* c = camera.GetComponent<Camera>())
            c->framing = t;
    });
}

// Variants 3 to 9: a wait, a sound, the head's sprays shown, then 1 s.
struct SprayVariant {
    // Seconds before the sound and the sprays. A null sound is silent, and a null spray is an
    // unused slot.
    double waitBefore;
    const char* sound;
    std::array<const ScenePath*, 2> sprays;
};
constexpr int kFirstSprayVariant = 3;
// The order matters: a drawn variant picks its row by subtracting 3, so 3 reads row 0 and 9 reads
// row 6.
constexpr SprayVariant kSprayVariants[] = {
    {0.0, "hanadi", {&paths::kBloodLeft, nullptr}},             // 3
    {0.0, "hanadi", {&paths::kBloodRight, nullptr}},            // 4
    {0.0, "hanadi", {&paths::kBloodLeft, &paths::kBloodRight}}, // 5
    {0.0, "hanadi_forward", {&paths::kBloodMouth, nullptr}},    // 6
    {0.6, nullptr, {&paths::kEyeBloodLeft, nullptr}},           // 7
    {0.6, nullptr, {&paths::kTearLeft, &paths::kTearRight}},    // 8
    {0.0, nullptr, {nullptr, nullptr}},                         // 9
};
static_assert(std::size(kSprayVariants) == 7);
// Variant 1 takes 0.4 + 0.8 + 2.2 + 1 s, variant 2 0.4 + 5 + 1 s.
constexpr double kSpheresFlyOutSeconds = 4.4;
// FaceExplosionAnimation waits for these fixed times, not for the two routines to finish. A wait
// changed in either routine has to be changed here too, or the result texts come too early or too
// late.
constexpr double kHeadFliesOffSeconds = 6.4;

// The result texts' labels, up from the canvas's middle: the face of the
// close-up fills about 480 units round it, the punchline is above it and the
// result popup below.
constexpr float kResultTextRise = 300.0f;
constexpr float kComputerResultTextRise = 400.0f;

} // namespace

BurstLook* GameManager::Look() const {
    return GetScene().FindComponent<BurstLook>();
}

// Runs by the state's step count: step 1 freezes the ball, step 80 launches it at the loser and
// step 85 hands over to GameOver. The steps between do nothing, which makes the pause before the
// dash.
void GameManager::LoseAnimationProc() {
    const int count = GState::GetStateCount();
    GameObject& ball = *BoppleObject.Get();
    RigidBody* body = BallBody();
    if (count == 1) {
        PlaySound("getdialog", "SE", 1.0f);
        StopBgmSound();
        SetActiveAt(&ball, paths::kBallEffect, true);
        for (int i = 0; i < 2; ++i) {
            warningTextObjects[i]->SetActive(false);
            // PlayProc, which otherwise ends the shake, does not run in this state. After a win by
            // a full meter the level is still above 0.8, so the shake has to be stopped here.
            if (levelMeterAnimationCoroutines[i])
                StopRoutine(levelMeterAnimationCoroutines[i]);
        }
        // Kept from before the dash, because FaceExplosionAnimation puts the ball back here for
        // the close-up.
        lastBopplePosition = ball.Position();
        if (body)
            body->SetVelocity({0, 0, 0});
    } else if (count == 80) {
        PlaySound("pop", "SE", 1.0f);
        // Player 2's limit lies on the positive Z side, so a win for player 1 sends the ball that
        // way.
        if (body)
            body->SetVelocity({0, 0, winPlayer == 1 ? 8.0f : -8.0f});
    } else if (count == 85) {
        SetActiveAt(&ball, paths::kBallEffect, false);
        GState::SetCurrentState(State::GameOver);
    }
}

// Only starts the end sequence on step 1 and halts the ball on step 50. Everything after that is
// timed in seconds by FaceExplosionAnimation, independently of the step count.
void GameManager::GameOverProc() {
    const int count = GState::GetStateCount();
    const int loser = winPlayer == 2 ? 0 : 1;
    Services& services = GetServices();
    if (count == 1) {
        GameObject& gosh = *GoshTextObject.Get();
        // The shock text goes to the loser's side of the canvas, turned half round for player 2 so
        // that it faces that side.
        if (loser == 0) {
            gosh.SetLocalPosition({-302, -359, 0});
            gosh.SetLocalEuler({0, 0, 0});
        } else {
            gosh.SetLocalPosition({262, 347, 0});
            gosh.SetLocalEuler({0, 0, 180});
        }
        StartRoutine(FaceExplosionAnimation(loser), "FaceExplosionAnimation");
        const glm::vec3 amplitude(services.random.Value() * 8, services.random.Value() * 8,
                                  services.random.Value() * 8);
        GetScene().Tweens().Shake(*Head(loser), ShakeProperty::Rotation, amplitude, 0.25f,
                                  Space::Local);
        gosh.SetActive(true);
        GetScene().Tweens().Shake(gosh, ShakeProperty::Position, {0.2f, 0.2f, 0}, 0.4f);
    } else if (count == 50) {
        if (RigidBody* body = BallBody())
            body->SetVelocity({0, 0, 0});
    }
}

// Leads from the shock text to the result screen: close-up at 0.4 s, impact at 0.8 s, the drawn
// variant at 1.2 s, then the result texts, and the result screen 3 s after them. The texts come at
// 2.2 s for variant 3, 2.8 s for variant 7, 5.6 s for variant 1 and 7.6 s for variant 2.
Routine GameManager::FaceExplosionAnimation(int lose_player_zero_origin) {
    const int loser = lose_player_zero_origin;
    const int winner = 1 - loser;
    Scene& scene = GetScene();
    Services& services = GetServices();
    TweenRunner& tweens = scene.Tweens();
    // A Ref is held across the waits and checked after each, since a plain pointer would dangle if
    // the head were destroyed meanwhile. The copy also stays on this head if the array is given a
    // new one.
    const Ref<GameObject> headRef = playerHeadObjects[loser];
    GameObject* camera = scene.FindByName(paths::kMainCamera);
    const Ref<GameObject> cameraRef = camera ? scene.RefTo(*camera) : Ref<GameObject>();
    // Player 1's close-up in two-player play is rolled half round.
    const bool rolled = loser == 0 && playerNumber == 2;

    co_await WaitSeconds{0.4};

    // Close-up on the loser.
    GoshTextObject->SetActive(false);
    controllerPopups[0]->SetActive(false);
    controllerPopups[1]->SetActive(false);
    // Undoes the dash of LoseAnimationProc, so the ball can fly at the loser a second time, now at
    // speed 4 and in view of the close-up.
    BoppleObject->SetPosition(lastBopplePosition);
    // The camera moves to the winner's side of the field to face the loser, so the winner's head
    // is taken out of the view.
    if (GameObject* head = Head(winner))
        head->SetActive(false);
    if (GameObject* cam = cameraRef.Get()) {
        if (loser == 1) {
            cam->SetPosition({-0.87f, 0.424f, -3.5f});
            cam->SetEuler({10.198f, 10.082f, 0.379f});
            if (RigidBody* body = BallBody())
                body->SetVelocity({0, 0, 4});
            tweens.MoveAxisTo(*cam, Axis::Z, -3, 0.6f, Ease::OutQuad, Space::Local);
        } else {
            // The mirror image of the other close-up: X and Z change sign and the yaw gains 180
            // degrees, from 10.082 to 190.082.
            cam->SetPosition({0.87f, 0.424f, 3.5f});
            cam->SetEuler({10.198f, 190.082f, 0.379f});
            if (playerNumber == 2)
                cam->SetRotation(cam->Rotation() * QuatFromEuler({0, 0, 180}));
            if (RigidBody* body = BallBody())
                body->SetVelocity({0, 0, -4});
            tweens.MoveAxisTo(*cam, Axis::Z, 3, 0.6f, Ease::OutQuad, Space::Local);
        }
        FrameCloseUp(*cam, headRef.Get());
    }
    co_await WaitSeconds{0.4};

    // Impact.
    PlaySound("hit", "SE", 1.0f);
    if (AnimationController* animator = HeadAnimator(loser)) {
        animator->Rebind();
        animator->Play(services.random.Value() < 0.15f ? "Animation_cheek_explosion_eye"
                                                       : "Animation_cheek_explosion");
        // Play may have left these switches on, so both are cleared for the explosion animation.
        animator->SetBool("Cheek", false);
        animator->SetBool("Mouse", false);
    }
    // The table lookup below relies on Range leaving out its upper bound: 9 reads the last row,
    // and 10 would read past the end.
    const int rnd = services.random.Range(1, 10);
    services.trace.Emit("burst", {{"variant", rnd}, {"loser", loser + 1}});
    services.haptics.Feel(Buzz::Burst, Haptics::kEveryone);
    if (BurstLook* look = Look())
        look->Hit();
    BoppleObject->SetActive(false);
    if (GameObject* head = headRef.Get()) {
        const glm::vec3 amplitude(services.random.Value() * 8, services.random.Value() * 8,
                                  services.random.Value() * 8);
        tweens.Shake(*head, ShakeProperty::Rotation, amplitude, 0.25f, Space::World);
    }
    co_await WaitSeconds{0.4};

    // The glide and the lens tween last 0.6 s and began 0.8 s ago, so both have reached their ends
    // before this stops them.
    if (GameObject* cam = cameraRef.Get())
        tweens.StopAll(cam->Id());
    if (rnd == 1) {
        StartRoutine(SpheresFlyOut(headRef, loser), "SpheresFlyOut");
        co_await WaitSeconds{kSpheresFlyOutSeconds};
    } else if (rnd == 2) {
        StartRoutine(HeadFliesOff(headRef, loser), "HeadFliesOff");
        co_await WaitSeconds{kHeadFliesOffSeconds};
    } else {
        // For example, 7 reads row 4: a wait of 0.6 s, no sound, then the left eye's spray.
        // Variant 9 has neither sound nor spray and leaves the picture to the burst look.
        const SprayVariant& variant = kSprayVariants[rnd - kFirstSprayVariant];
        if (variant.waitBefore > 0.0)
            co_await WaitSeconds{variant.waitBefore};
        if (variant.sound)
            PlaySound(variant.sound, "SE", 1.0f);
        for (const ScenePath* spray : variant.sprays)
            if (spray)
                SetActiveAt(headRef.Get(), *spray, true);
        // The head is checked again because Begin takes a reference and the wait above may have
        // outlived it.
        if (BurstLook* look = Look(); look && headRef)
            look->Begin(rnd, *headRef.Get(), rolled);
        co_await WaitSeconds{1.0};
    }

    // Result texts, clear of the face: player 1's below it; player 2's above
    // it, turned to player 2 across the device, or in solo play upright,
    // since nobody sits on the computer's side.
    for (int i = 0; i < 2; ++i) {
        GameObject* result = playerResultTexts[i].Get();
        if (i == 0) {
            result->SetLocalPosition({0, -kResultTextRise, 0});
            result->SetLocalEuler({0, 0, 0});
        } else if (playerNumber == 2) {
            result->SetLocalPosition({0, kResultTextRise, 0});
            result->SetLocalEuler({0, 0, 180});
        } else {
            result->SetLocalPosition({0, kComputerResultTextRise, 0});
            result->SetLocalEuler({0, 0, 0});
        }
        result->SetActive(true);
        std::string label;
        if (playerNumber == 2)
            label = "PLAYER" + std::to_string(i + 1);
        else
            label = i == 0 ? "PLAYER" : "ENEMY";
        SetTextOf(result, label);
        if (GameObject* caption = result->FindChild(paths::kResultText))
            if (Text* text = caption->GetComponent<Text>()) {
                // Both players get the winning caption first, and the loser's is overwritten after
                // the loop. No wait lies between, so the interim text is not seen.
                text->SetText("WIN!");
                text->color = {0, 1, 0, 1};
            }
        // The text starts at three times its size and shrinks to normal in 0.4 s, as if stamped
        // onto the screen.
        result->SetLocalScale({3, 3, 1});
        tweens.ScaleAxisTo(*result, Axis::X, 1, 0.4f, Ease::InQuad);
        tweens.ScaleAxisTo(*result, Axis::Y, 1, 0.4f, Ease::InQuad);
    }
    if (GameObject* caption = playerResultTexts[loser]->FindChild(paths::kResultText))
        if (Text* text = caption->GetComponent<Text>()) {
            text->SetText("LOSE...");
            text->color = {1, 0, 0, 1};
        }
    if (playerNumber == 2)
        PlaySound(winPlayer == 1 ? "player_one_win" : "player_two_win", "SE", 1.0f);
    else
        PlaySound(winPlayer == 1 ? "you_win" : "you_lose", "SE", 1.0f);
    co_await WaitSeconds{3.0};

    // The result screen.
    GoToTitleButton->Object().SetActive(true);
    // Needed above all after variant 2: its flight tween lasts 10 s and has run for about 9 s by
    // now, 6 s in the variant and 3 s under the result texts.
    if (GameObject* h = headRef.Get())
        tweens.StopAll(h->Id());
    // Two-player play ends here with just the title button; the popup, the promotion and the retry
    // choice belong to solo play.
    if (playerNumber == 2) {
        PlaySound("bopple_game_victory", "SE", 1.0f);
        co_return;
    }
    GoToTitleButton->Object().SetActive(false);
    GameObject& popup = *playerResultDestroyPopup.Get();
    popup.SetActive(true);
    if (winPlayer == 1) {
        PlaySound("bopple_game_victory", "SE", 1.0f);
        PlaySound("level_up", "SE", 1.0f);
        PromotePlayerClass();
        // Stages count from 1 and roster rows from 0, so stage 1 reads row 0. A stage of 0 would
        // wrap round to a huge index.
        const std::size_t row = static_cast<std::size_t>(stageNumber - 1);
        const std::string name(TextFor(GlobalVariables::Roster[row].name, services.device));
        const std::string title(TextFor(GlobalVariables::Roster[row].className, services.device));
        SetTextAt(&popup, paths::kResultDestroyText,
                  name + textResources->GetText("DESTROY_OPPONENT", LanguageType::NON));
        SetTextAt(&popup, paths::kResultClassGetText,
                  title + textResources->GetText("CLASS_GET", LanguageType::NON));
        // The same popup serves wins and losses, so each branch sets all three buttons; one left
        // out would keep its state from an earlier result.
        SetActiveAt(&popup, paths::kResultContinueButton, false);
        SetActiveAt(&popup, paths::kResultCancelButton, false);
        SetActiveAt(&popup, paths::kResultOkButton, true);
    } else {
        PlaySound("game_over", "SE", 1.0f);
        SetTextAt(&popup, paths::kResultDestroyText, "GAME OVER");
        SetTextAt(&popup, paths::kResultClassGetText,
                  textResources->GetText("RETRY", LanguageType::NON));
        SetActiveAt(&popup, paths::kResultContinueButton, true);
        SetActiveAt(&popup, paths::kResultCancelButton, true);
        SetActiveAt(&popup, paths::kResultOkButton, false);
    }
    if (GameObject* sns = SnsButtons.Get()) {
        sns->SetActive(true);
        if (SNSButtons* buttons = sns->GetComponent<SNSButtons>())
            buttons->ActivateInfoButton(false);
    }
}

// Variant 1: the two spheres shoot out of the head, which vanishes 0.8 s later behind the shock
// frame. It must last exactly as long as kSpheresFlyOutSeconds says.
Routine GameManager::SpheresFlyOut(Ref<GameObject> headRef, int loser) {
    TweenRunner& tweens = GetScene().Tweens();
    co_await WaitSeconds{0.4};
    GameObject* head = headRef.Get();
    // The target lies across the centre, at 20 times the sphere's distance from it: a sphere at Z
    // 1.5 flies to -30, towards the close-up camera's side.
    for (ScenePath path : {paths::kSphereLeft, paths::kSphereRight})
        if (GameObject* sphere = head ? head->FindChild(path) : nullptr)
            tweens.MoveAxisTo(*sphere, Axis::Z, -20.0f * sphere->Position().z, 2.0f, Ease::OutQuad);
    if (GameObject* frame = ShockFrameObject.Get()) {
        if (head)
            frame->SetPosition(head->Position());
        frame->SetActive(true);
    }
    PlaySound("explosion", "SE", 1.0f);
    if (BurstLook* look = Look(); look && head)
        look->Begin(1, *head, playerNumber == 2 && loser == 0);
    co_await WaitSeconds{0.8};
    // Taken from the Ref again, because the pointer fetched before the wait may no longer be
    // valid.
    if (GameObject* h = headRef.Get())
        h->SetActive(false);
    if (BurstLook* look = Look())
        look->HeadGone(1);
    co_await WaitSeconds{2.2};
    if (GameObject* frame = ShockFrameObject.Get())
        frame->SetActive(false);
    // 3 s have passed since the launch, so the 2 s flights are over before the spheres are hidden.
    SetActiveAt(headRef.Get(), paths::kSphereLeft, false);
    SetActiveAt(headRef.Get(), paths::kSphereRight, false);
    co_await WaitSeconds{1.0};
}

// Variant 2: both side sprays start and the head flies away from the close-up camera, deeper into
// the loser's side. Its waits must add up to kHeadFliesOffSeconds.
Routine GameManager::HeadFliesOff(Ref<GameObject> headRef, int loser) {
    co_await WaitSeconds{0.4};
    PlaySound("hanadi_goback", "SE", 1.0f);
    SetActiveAt(headRef.Get(), paths::kBloodLeft, true);
    SetActiveAt(headRef.Get(), paths::kBloodRight, true);
    if (GameObject* h = headRef.Get()) {
        if (BurstLook* look = Look())
            look->Begin(2, *h, playerNumber == 2 && loser == 0);
        // At an even 40 units a second, the head covers about 200 of its 400 units before it is
        // hidden 5 s later. The tween is still running then, and FaceExplosionAnimation stops it
        // at the result screen.
        GetScene().Tweens().MoveAxisTo(*h, Axis::Z, loser == 1 ? 400.0f : -400.0f, 10.0f,
                                       Ease::Linear);
    }
    co_await WaitSeconds{5.0};
    if (GameObject* h = headRef.Get())
        h->SetActive(false);
    // The look is told even if the head has been destroyed, with the same variant number that
    // Begin was given.
    if (BurstLook* look = Look())
        look->HeadGone(2);
    co_await WaitSeconds{1.0};
}

} // namespace bopple
