/*
 * Lays out the active children in two passes: the first gathers them and sums their unscaled
 * widths, the second walks from the left edge setting each centre's x.
 */
#include "platform/ui/RowLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiRect.h"

#include <vector>

namespace bopple {

void RowLayout::Arrange() {
    std::vector<GameObject*> shown;
    float width = 0.0f;
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        GameObject* child = &Object().Child(i);
        if (!child->ActiveSelf())
            continue;
        const UiRect* rect = child->GetComponent<UiRect>();
        width += rect ? rect->size.x : 0.0f;
        shown.push_back(child);
    }
    if (shown.empty())
        return;
    width += spacing * static_cast<float>(shown.size() - 1);
    // Widths 100 and 200 with spacing 20 make 320: x starts at -160 and the centres land at -110
    // and 60.
    float x = -0.5f * width;
    for (GameObject* child : shown) {
        const UiRect* rect = child->GetComponent<UiRect>();
        const float w = rect ? rect->size.x : 0.0f;
        const glm::vec3 at = child->LocalPosition();
        child->SetLocalPosition({x + 0.5f * w, at.y, at.z});
        x += w + spacing;
    }
}

void RowLayout::Update(float /*delta*/) {
    Arrange();
}

} // namespace bopple
