/*
 * Finds how far a canvas child's centre may lie from the canvas centre on each axis, given its
 * scaled and turned rect, and clamps its local x and y to that range.
 */
#include "platform/ui/KeepInside.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace bopple {

bool KeepInsideCanvas(GameObject& object, float margin) {
    const GameObject* parent = object.Parent();
    const Canvas* canvas = parent ? parent->GetComponent<Canvas>() : nullptr;
    const UiRect* rect = object.GetComponent<UiRect>();
    if (!canvas || !rect)
        return false;
    const glm::vec3 scale = object.LocalScale();
    glm::vec2 half = 0.5f * rect->size * glm::vec2(std::abs(scale.x), std::abs(scale.y));
    // Turned on its side, the rect's width goes up and down.
    const float turn = std::fmod(std::abs(object.LocalEuler().z), 180.0f);
    if (turn > 45.0f && turn < 135.0f)
        half = {half.y, half.x};
    // A 200 wide rect with margin 20 gets room.x = 540 - 100 - 20 = 420, so x stays within -420 to
    // 420. Without positive room the axis is centred, which also keeps clamp's lower bound below
    // its upper.
    const glm::vec2 room = 0.5f * canvas->designSize - half - glm::vec2(margin);
    const glm::vec3 at = object.LocalPosition();
    const glm::vec2 inside{room.x > 0.0f ? std::clamp(at.x, -room.x, room.x) : 0.0f,
                           room.y > 0.0f ? std::clamp(at.y, -room.y, room.y) : 0.0f};
    if (inside.x == at.x && inside.y == at.y)
        return false;
    object.SetLocalPosition({inside.x, inside.y, at.z});
    return true;
}

} // namespace bopple
