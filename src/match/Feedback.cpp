// Small pieces of motion during the countdown and play: floating texts, the
// meter shake near a full meter, and the cheek pulse of every scoring push.
#include "match/GameManager.h"

#include "content/ScenePaths.h"
#include "platform/animation/AnimationController.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/trace/Trace.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/KeepInside.h"
#include "platform/ui/Text.h"

namespace bopple {

// Runs one floating text in three stages: a hold of duration seconds, growth to 1.2 times its
// size, then a fade while it grows on. The last two advance by delta per frame, not by elapsed
// time, so their length follows the frame rate. The push labels' delta of 0.04 gives about 5
// growing frames and 8 fading ones.
Routine GameManager::TextDisappearAnimation(Ref<GameObject> obj, float duration, float delta,
                                            float delta_pos, bool destroy) {
    float move_pos = 0.0f;
    // The text is fetched again at each use, since the object can be destroyed while the routine
    // waits.
    auto text = [&]() -> Text* {
        GameObject* o = obj.Get();
        return o ? o->GetComponent<Text>() : nullptr;
    };
    if (!obj.Get())
        co_return;
    obj->SetActive(true);
    if (Text* t = text())
        t->color.w = 1.0f;
    obj->SetLocalScale({1, 1, 1});
    co_await WaitSeconds{duration};

    // Growing, drifting faster every frame.
    float i = 0.0f;
    for (;;) {
        if (!obj.Get())
            co_return;
        obj->SetLocalScale({1 + i, 1 + i, 1});
        // The step itself grows: with delta_pos 1 the moves are 1, 2, 3 units. Player 2's push
        // labels pass -1, which reverses both directions.
        move_pos += delta_pos;
        obj->SetLocalPosition(obj->LocalPosition() + glm::vec3(-move_pos, move_pos, 0));
        KeepInsideCanvas(*obj.Get());
        co_await WaitEndOfFrame{};
        i += delta;
        if (i >= 0.2f) {
            i = 0.2f;
            break;
        }
    }
    // Fading.
    while (i < 0.8f) {
        if (!obj.Get())
            co_return;
        obj->SetLocalScale({1 + i, 1 + i, 1});
        // Alpha starts at 1.6 - 3 * 0.2 = 1, so the fade joins the growth without a jump, and it
        // reaches 0 near i = 0.53.
        if (Text* t = text())
            t->color.w = 1.6f - 3.0f * i;
        move_pos += delta_pos;
        obj->SetLocalPosition(obj->LocalPosition() + glm::vec3(-move_pos, move_pos / 1.5f, 0));
        KeepInsideCanvas(*obj.Get());
        co_await WaitEndOfFrame{};
        i += 2.0f * delta;
    }
    if (GameObject* o = obj.Get()) {
        o->SetActive(false);
        if (destroy) {
            // A push's label is gone: its life can be read off the trace.
            if (Text* t = text())
                GetServices().trace.Emit("label_gone", {{"text", t->GetText()}});
            GetScene().Destroy(*o);
        }
    }
}

// PlayProc repeats this call step after step, so the handle keeps a second loop from starting. It
// asks for the shake from 0.8 up and ends it at 0.75 or below; in between the current state holds.
void GameManager::LevelMeterShake(int player, bool on_off) {
    RoutineHandle& handle = levelMeterAnimationCoroutines[player];
    if (on_off) {
        if (!handle)
            handle =
                StartRoutine(LevelMeterShakeAnimation(player, false), "LevelMeterShakeAnimation");
    } else if (handle) {
        StopRoutine(handle);
        handle = {};
    }
}

Routine GameManager::LevelMeterShakeAnimation(int player, bool /*on_off*/) {
    for (;;) {
        if (GameObject* pad = controllerPopups[player].Get())
            if (GameObject* label = pad->FindChild(paths::kLevelMeterText))
                GetScene().Tweens().Shake(*label, ShakeProperty::Scale, {0.8f, 0.8f, 0.0f}, 0.3f,
                                          Space::Local);
        co_await WaitSeconds{0.8};
    }
}

Routine GameManager::ButtonPushProcAnimation(int player) {
    SetHeadBool(player, "Cheek", true);
    co_await WaitSeconds{0.05};
    SetHeadBool(player, "Cheek", false);
}

} // namespace bopple
