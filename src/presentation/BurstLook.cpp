/*
 * Shows and hides objects the content has prepared, leaving the timing to the caller: the hit,
 * then a variant's effect, then what the head leaves behind, then a clearing for the next match.
 * Variants count from 1 while the arrays count from 0. Each reference is looked up when used, so
 * one that is not set skips its own part and the rest still shows.
 */
#include "presentation/BurstLook.h"

#include "content/ScenePaths.h"
#include "platform/device/Device.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "text/MultiLanguage.h"

#include <string>

namespace bopple {

namespace {

// The punchline lands big and settles.
constexpr float kPunchlineSeconds = 0.35f;

} // namespace

void BurstLook::Hit() {
    Scene& scene = GetScene();
    Services& services = GetServices();
    // An end time on the frame clock, not a countdown: a hit at 12.0 holds until 12.1.
    services.screen.holdFrameUntil = services.clock.FrameTime() + kHoldSeconds;
    if (GameObject* white = flash.Get()) {
        white->SetActive(true);
        if (Image* image = white->GetComponent<Image>()) {
            image->color.w = 0.9f;
            // The tween runs on the flash object and ends with it, which the callback's plain
            // image pointer relies on.
            scene.Tweens().Value(*white, 0.9f, 0.0f, kFlashSeconds, Ease::OutQuad,
                                 [image](float a) { image->color.w = a; });
        }
    }
}

void BurstLook::Begin(int variant, const GameObject& head, bool upsideDown) {
    if (variant < 1 || variant > kVariants)
        return;
    if (GameObject* look = flair[static_cast<std::size_t>(variant - 1)].Get()) {
        look->SetPosition(head.Position());
        look->SetRotation(head.Rotation());
        look->SetActive(true);
    }
    GameObject* label = punchline.Get();
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text)
        return;
    const Line& line = punchlines[static_cast<std::size_t>(variant - 1)];
    text->SetText(
        std::string(TextFor(LocalText{line.japanese, line.english}, GetServices().device)));
    label->SetActive(true);
    // The small tilt stays in both cases: -7 degrees upright, 173 upside down.
    const float roll = upsideDown ? 180.0f : 0.0f;
    label->SetLocalEuler({0.0f, 0.0f, roll - 7.0f});
    label->SetLocalScale({kPunchInScale, kPunchInScale, 1.0f});
    // From 1.3 down to 1; OutBack overshoots, so the text dips a little below full size before it
    // settles.
    GetScene().Tweens().ScaleAxisTo(*label, Axis::X, 1.0f, kPunchlineSeconds, Ease::OutBack);
    GetScene().Tweens().ScaleAxisTo(*label, Axis::Y, 1.0f, kPunchlineSeconds, Ease::OutBack);
}

void BurstLook::HeadGone(int variant) {
    if (variant < 1 || variant > kVariants)
        return;
    if (GameObject* look = flair[static_cast<std::size_t>(variant - 1)].Get())
        if (GameObject* late = look->FindChildOrNull(paths::kBurstLate))
            late->SetActive(true);
}

void BurstLook::Clear() {
    for (Ref<GameObject>* part : {&flash, &punchline})
        if (GameObject* object = part->Get())
            object->SetActive(false);
    for (Ref<GameObject>& look : flair)
        if (GameObject* object = look.Get()) {
            object->SetActive(false);
            // The late child keeps its own active flag when its parent is hidden. Left on, it
            // would show as soon as the variant next begins, before the head is gone.
            if (GameObject* late = object->FindChildOrNull(paths::kBurstLate))
                late->SetActive(false);
        }
}

} // namespace bopple
