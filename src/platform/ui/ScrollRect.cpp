/*
 * Turns a pointer's press and moves into a scroll offset, and that offset into the content's local
 * y. A press records its position and the offset then; later moves are measured from that pair.
 * Every change of offset goes through SetScrollOffset, which clamps it and places the content.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace bopple {

namespace {

// An object's rect height in its parent's units.
float HeightInParent(const GameObject& object) {
    const UiRect* rect = object.GetComponent<UiRect>();
    return rect ? rect->size.y * object.LocalScale().y : 0.0f;
}

float OwnHeight(const GameObject& object) {
    const UiRect* rect = object.GetComponent<UiRect>();
    return rect ? rect->size.y : 0.0f;
}

} // namespace

void ScrollRect::SetParts(GameObject& viewport, GameObject& content) {
    viewport_ = GetScene().RefTo(viewport);
    content_ = GetScene().RefTo(content);
}

float ScrollRect::MaxScroll() const {
    const GameObject* viewport = Viewport();
    const GameObject* content = Content();
    if (!viewport || !content)
        return 0.0f;
    // Both heights are in the viewport's units, so only the content's scale counts: 1000 high at
    // scale 1.5 in a viewport of 800 gives 700.
    return std::max(0.0f, HeightInParent(*content) - OwnHeight(*viewport));
}

float ScrollRect::ContentYAt(float offset) const {
    const GameObject* viewport = Viewport();
    const GameObject* content = Content();
    if (!viewport || !content)
        return 0.0f;
    // Top on top: the viewport's top edge minus half the content's height.
    return 0.5f * OwnHeight(*viewport) - 0.5f * HeightInParent(*content) + offset;
}

void ScrollRect::SetScrollOffset(float offset) {
    // The limit is worked out afresh, so content that has shrunk pulls the offset back; without
    // both parts it becomes 0.
    offset_ = std::clamp(offset, 0.0f, MaxScroll());
    if (GameObject* content = Content()) {
        glm::vec3 p = content->LocalPosition();
        p.y = ContentYAt(offset_);
        content->SetLocalPosition(p);
    }
}

void ScrollRect::Start() {
    SetScrollOffset(offset_);
}

void ScrollRect::OnPointerDown(int pointerId, glm::vec2 localPosition) {
    if (held_)
        return;
    held_ = true;
    dragging_ = false;
    pointerId_ = pointerId;
    pressedAt_ = localPosition;
    offsetAtPress_ = offset_;
}

bool ScrollRect::OnPointerMove(int pointerId, glm::vec2 localPosition) {
    if (!held_ || pointerId != pointerId_)
        return false;
    const glm::vec2 moved = localPosition - pressedAt_;
    // Sideways travel counts too, and once dragging, coming back near the press does not end the
    // drag.
    if (!dragging_ && glm::length(moved) < dragThreshold)
        return false;
    dragging_ = true;
    // The pointer's vertical move in the viewport's units: the content
    // follows it (a finger going up pulls the list up).
    const GameObject* viewport = Viewport();
    const float scaleY = viewport ? viewport->LocalScale().y : 1.0f;
    const float delta = std::abs(scaleY) > 1e-6f ? moved.y / scaleY : moved.y;
    // Measured from the press, so a pointer that overshot the limit must come back that far before
    // the content moves.
    SetScrollOffset(offsetAtPress_ + delta);
    return true;
}

void ScrollRect::OnPointerUp(int pointerId) {
    // Another finger's release leaves the drag running.
    if (!held_ || pointerId != pointerId_)
        return;
    held_ = false;
    dragging_ = false;
}

} // namespace bopple
