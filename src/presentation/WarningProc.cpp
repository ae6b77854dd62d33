/*
 * Writes the current alpha first and steps it afterwards, so the starting value is shown for one
 * frame.
 */
#include "presentation/WarningProc.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace bopple {

void WarningProc::Start() {
    delta = constDelta;
}

void WarningProc::Update(float /*frameDelta*/) {
    if (auto* mesh = Object().GetComponent<MeshRenderer>())
        mesh->material.color.w = alpha;
    if (GameObject* label = Object().FindChild(kLabelChildName))
        if (auto* text = label->GetComponent<Text>())
            text->color.w = alpha;
    alpha += delta;
    // The sign is set outright, not flipped: coming back from 1.2 to 1.0 must keep it falling.
    if (alpha >= 1.0f)
        delta = -constDelta;
    else if (alpha <= 0.0f)
        delta = constDelta;
}

} // namespace bopple
