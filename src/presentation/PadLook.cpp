/*
 * Reads the meter's fill amount each update and derives the glow from it, then sets the key hints
 * from the cover's active flag. The meter goes first because the glow needs its level.
 */
#include "presentation/PadLook.h"

#include "platform/scene/GameObject.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace bopple {

void PadLook::Update(float /*delta*/) {
    const glm::vec4 color = colors[static_cast<std::size_t>(player == 1 ? 1 : 0)];
    // Stays 0 without a meter image, which keeps the glow off.
    float level = 0.0f;
    if (GameObject* meter = fill.Get())
        if (Image* image = meter->GetComponent<Image>()) {
            level = image->fillAmount;
            image->color = color;
        }
    if (GameObject* light = glow.Get()) {
        const bool on = level > kGlowAbove;
        if (light->ActiveSelf() != on)
            light->SetActive(on);
        if (Image* image = light->GetComponent<Image>(); on && image) {
            // A throb that quickens as the meter nears full.
            const float t = static_cast<float>(GetServices().clock.FrameTime());
            // The pace is 6 at the threshold, 8 at a level of 0.9 and 10 at 1; alpha swings
            // between 0.15 and 0.75.
            const float pace = 6.0f + 20.0f * (level - kGlowAbove);
            image->color = glm::vec4(glm::vec3(color), 0.45f + 0.3f * std::sin(t * pace));
        }
    }
    const GameObject* covered = cover.Get();
    // With no cover set, the keys are shown.
    const bool showKeys = !(covered && covered->ActiveSelf());
    for (const Ref<GameObject>& key : keys)
        if (GameObject* k = key.Get(); k && k->ActiveSelf() != showKeys)
            k->SetActive(showKeys);
}

} // namespace bopple
