#include "platform/ui/UiEventSystem.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace bopple {

namespace {

// How close to edge-on a rect may turn and still be hit, as the sine of the
// angle between its plane and the viewer's ray.
constexpr float kEdgeOn = 1.0e-4f;

// Where the viewer's ray through a canvas point (straight into the canvas)
// meets an object's plane, in the object's local units. The ray meets the
// plane where centre + a * xAxis + b * yAxis has the point's x and y; (a, b)
// is that spot. Nothing when the plane is edge-on or squashed to nothing
// (the ray runs along it).
std::optional<glm::vec2> LocalPoint(const glm::mat4& canvasFromObject, glm::vec2 point) {
    const glm::vec3 xAxis(canvasFromObject[0]);
    const glm::vec3 yAxis(canvasFromObject[1]);
    const glm::vec2 centre(canvasFromObject[3]);
    const float det = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (std::abs(det) <= kEdgeOn * glm::length(xAxis) * glm::length(yAxis))
        return std::nullopt;
    const glm::vec2 d = point - centre;
    return glm::vec2((d.x * yAxis.y - d.y * yAxis.x) / det, (xAxis.x * d.y - xAxis.y * d.x) / det);
}

// Whether the viewer's ray through a canvas point meets the rect: its spot on
// the rect's plane is within half the rect's size.
bool RectContains(const glm::mat4& canvasFromRect, glm::vec2 size, glm::vec2 point) {
    const std::optional<glm::vec2> local = LocalPoint(canvasFromRect, point);
    return local && std::abs(local->x) <= 0.5f * size.x && std::abs(local->y) <= 0.5f * size.y;
}

// Visits the active descendants of `parent` depth first, in drawing order;
// the last rect that contains the point is the top-most. Nothing under a rect
// with a RectMask is hit outside that rect.
void HitTestChildren(const GameObject& parent, const glm::mat4& canvasFromParent, glm::vec2 point,
                     GameObject*& topMost) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        GameObject& child = parent.Child(i);
        if (child.IsDestroyed() || !child.ActiveSelf())
            continue;
        const glm::mat4 canvasFromChild = canvasFromParent * child.Local().Matrix();
        const UiRect* rect = child.GetComponent<UiRect>();
        const bool inside = rect && RectContains(canvasFromChild, rect->size, point);
        if (inside && rect->raycastTarget)
            topMost = &child;
        if (rect && !inside && child.GetComponent<RectMask>())
            continue;
        HitTestChildren(child, canvasFromChild, point, topMost);
    }
}

bool IsSelfOrDescendant(const GameObject& object, const GameObject& of) {
    return &object == &of || object.IsDescendantOf(of);
}

// The next object on the way up from a hit to the canvas (the canvas is the
// last one).
GameObject* NextOnPath(GameObject* object, const GameObject* canvas) {
    return object == canvas ? nullptr : object->Parent();
}

// The first button on the way up from the hit, whether interactable or not:
// a button that does not take the press still keeps it from the ones behind.
Button* ButtonOnPath(GameObject& hit, const GameObject* canvas) {
    for (GameObject* o = &hit; o; o = NextOnPath(o, canvas))
        if (Button* button = o->GetComponent<Button>())
            return button;
    return nullptr;
}

bool HasEntry(const PointerTrigger& trigger, PointerEventKind kind) {
    return std::any_of(trigger.triggers.begin(), trigger.triggers.end(),
                       [&](const PointerTriggerEntry& e) { return e.kind == kind && e.handler; });
}

// The first trigger on the way up from the hit with an entry of that kind.
PointerTrigger* TriggerOnPath(GameObject& hit, const GameObject* canvas, PointerEventKind kind) {
    for (GameObject* o = &hit; o; o = NextOnPath(o, canvas))
        if (PointerTrigger* trigger = o->GetComponent<PointerTrigger>())
            if (HasEntry(*trigger, kind))
                return trigger;
    return nullptr;
}

// The first scrolling list on the way up from the hit: the innermost one.
ScrollRect* ScrollOnPath(GameObject& hit, const GameObject* canvas) {
    for (GameObject* o = &hit; o; o = NextOnPath(o, canvas))
        if (ScrollRect* scroll = o->GetComponent<ScrollRect>())
            return scroll;
    return nullptr;
}

} // namespace

UiEventSystem::UiEventSystem(Scene& scene) : scene_(scene) {
    // Two players' fingers and the mouse, without growing.
    pointers_.reserve(4);
}

GameObject* UiEventSystem::CanvasObject() const {
    Canvas* canvas = canvas_.Get();
    if (!canvas || !canvas->Object().ActiveInHierarchy()) {
        canvas = scene_.FindComponent<Canvas>();
        canvas_ = canvas ? scene_.RefTo(*canvas) : Ref<Canvas>();
    }
    return canvas ? &canvas->Object() : nullptr;
}

GameObject* UiEventSystem::HitTest(glm::vec2 canvasPosition) const {
    const GameObject* canvas = CanvasObject();
    if (!canvas)
        return nullptr;
    GameObject* topMost = nullptr;
    HitTestChildren(*canvas, glm::mat4(1.0f), canvasPosition, topMost);
    return topMost;
}

glm::mat4 UiEventSystem::CanvasFromObject(const GameObject& object) const {
    const GameObject* canvas = CanvasObject();
    glm::mat4 m(1.0f);
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (o == canvas)
            return m;
        m = o->Local().Matrix() * m;
    }
    // Not under the canvas: m is the object's world matrix.
    return canvas ? glm::inverse(canvas->WorldMatrix()) * m : m;
}

std::optional<glm::vec2> UiEventSystem::LocalPositionOn(const Component& component,
                                                        glm::vec2 canvasPosition) const {
    return LocalPoint(CanvasFromObject(component.Object()), canvasPosition);
}

glm::vec2 UiEventSystem::CanvasPositionOf(const GameObject& object) const {
    return glm::vec2(CanvasFromObject(object)[3]);
}

bool UiEventSystem::IsDown(int pointerId) const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const PointerState& p) { return p.pointerId == pointerId; });
}

UiEventSystem::PointerState* UiEventSystem::FindPointer(int pointerId) {
    for (PointerState& p : pointers_)
        if (p.pointerId == pointerId)
            return &p;
    return nullptr;
}

std::optional<UiEventSystem::PointerState> UiEventSystem::TakePointer(int pointerId) {
    for (auto it = pointers_.begin(); it != pointers_.end(); ++it)
        if (it->pointerId == pointerId) {
            const PointerState state = *it;
            pointers_.erase(it);
            return state;
        }
    return std::nullopt;
}

bool UiEventSystem::IsOverButton(glm::vec2 canvasPosition, Button& button) const {
    const GameObject* hit = HitTest(canvasPosition);
    return hit && IsSelfOrDescendant(*hit, button.Object());
}

void UiEventSystem::RefreshPressed(Button& button) {
    button.pressed = std::any_of(pointers_.begin(), pointers_.end(), [&](const PointerState& p) {
        return p.overButton && p.button.Get() == &button;
    });
}

void UiEventSystem::PointerDown(int pointerId, glm::vec2 canvasPosition) {
    // A second down means the up was lost: let go of the first press.
    PointerCancel(pointerId);

    PointerState state;
    state.pointerId = pointerId;
    GameObject* canvas = CanvasObject();
    GameObject* hit = HitTest(canvasPosition);
    PointerTrigger* trigger = nullptr;
    if (hit) {
        state.downHit = scene_.RefTo(*hit);
        Button* button = ButtonOnPath(*hit, canvas);
        if (button && button->interactable) {
            state.button = scene_.RefTo(*button);
            state.overButton = true;
        }
        trigger = TriggerOnPath(*hit, canvas, PointerEventKind::PointerDown);
        if (ScrollRect* scroll = ScrollOnPath(*hit, canvas))
            if (const std::optional<glm::vec2> local = LocalPositionOn(*scroll, canvasPosition)) {
                state.scroll = scene_.RefTo(*scroll);
                scroll->OnPointerDown(pointerId, *local);
            }
    }
    // A hit with neither (a blocking panel) still holds the pointer: the up
    // that follows goes nowhere.
    pointers_.push_back(state);
    if (Button* button = state.button.Get())
        RefreshPressed(*button);
    if (trigger)
        trigger->Fire(PointerEventKind::PointerDown);
}

void UiEventSystem::PointerMove(int pointerId, glm::vec2 canvasPosition) {
    PointerState* state = FindPointer(pointerId);
    if (!state)
        return;
    // A press that becomes a drag of a list no longer clicks what it pressed.
    if (ScrollRect* scroll = state->scroll.Get())
        if (const std::optional<glm::vec2> local = LocalPositionOn(*scroll, canvasPosition))
            if (scroll->OnPointerMove(pointerId, *local))
                if (Button* button = state->button.Get()) {
                    state->button.Reset();
                    state->overButton = false;
                    RefreshPressed(*button);
                    return;
                }
    if (Button* button = state->button.Get()) {
        state->overButton = IsOverButton(canvasPosition, *button);
        RefreshPressed(*button);
    }
}

void UiEventSystem::PointerUp(int pointerId, glm::vec2 canvasPosition) {
    Release(pointerId, canvasPosition);
}

ObjectId UiEventSystem::Release(int pointerId, glm::vec2 canvasPosition) {
    // Taken out first: the handlers below may press and release pointers too.
    const std::optional<PointerState> taken = TakePointer(pointerId);
    if (!taken)
        return {};
    const PointerState& state = *taken;
    if (Button* button = state.button.Get())
        RefreshPressed(*button);
    if (ScrollRect* scroll = state.scroll.Get())
        scroll->OnPointerUp(pointerId);

    GameObject* canvas = CanvasObject();
    GameObject* upHitNow = HitTest(canvasPosition);
    const Ref<GameObject> upHit = upHitNow ? scene_.RefTo(*upHitNow) : Ref<GameObject>();

    // Pointer-up goes where the press went, wherever the pointer is let go.
    if (GameObject* downHit = state.downHit.Get())
        if (PointerTrigger* trigger = TriggerOnPath(*downHit, canvas, PointerEventKind::PointerUp))
            trigger->Fire(PointerEventKind::PointerUp);

    // A click is a release on what was pressed. Each handler may destroy or
    // deactivate things, so everything is looked up again.
    if (GameObject* downHit = state.downHit.Get())
        if (PointerTrigger* trigger =
                TriggerOnPath(*downHit, canvas, PointerEventKind::PointerClick)) {
            const GameObject* up = upHit.Get();
            if (up && IsSelfOrDescendant(*up, trigger->Object()))
                trigger->Fire(PointerEventKind::PointerClick);
        }

    Button* button = state.button.Get();
    const GameObject* up = upHit.Get();
    if (button && button->interactable && button->Object().ActiveInHierarchy() && up &&
        IsSelfOrDescendant(*up, button->Object())) {
        const ObjectId clicked = button->Object().Id();
        button->Click();
        return clicked;
    }
    return {};
}

void UiEventSystem::PointerCancel(int pointerId) {
    if (const std::optional<PointerState> state = TakePointer(pointerId)) {
        if (Button* button = state->button.Get())
            RefreshPressed(*button);
        if (ScrollRect* scroll = state->scroll.Get())
            scroll->OnPointerUp(pointerId);
    }
}

void UiEventSystem::CancelAll() {
    while (!pointers_.empty())
        PointerCancel(pointers_.back().pointerId);
}

void UiEventSystem::Deliver(const PointerEvent& event) {
    switch (event.kind) {
    case PointerEvent::Kind::Down: PointerDown(event.pointerId, event.canvasPosition); break;
    case PointerEvent::Kind::Up: PointerUp(event.pointerId, event.canvasPosition); break;
    case PointerEvent::Kind::Move: PointerMove(event.pointerId, event.canvasPosition); break;
    case PointerEvent::Kind::Cancel: PointerCancel(event.pointerId); break;
    }
}

void UiEventSystem::Deliver(PointerQueue& queue) {
    for (const PointerEvent& event : queue.TakeAll())
        Deliver(event);
}

bool UiEventSystem::Click(GameObject& target) {
    const ObjectId targetId = target.Id();
    const bool isButton = target.GetComponent<Button>() != nullptr;
    const glm::vec2 at = CanvasPositionOf(target);
    const GameObject* hit = HitTest(at);
    const bool landed = hit && IsSelfOrDescendant(*hit, target);
    PointerDown(kScriptPointerId, at);
    const ObjectId clicked = Release(kScriptPointerId, at);
    return isButton ? clicked == targetId : landed;
}

bool UiEventSystem::TapAt(glm::vec2 canvasPosition) {
    PointerDown(kScriptPointerId, canvasPosition);
    return static_cast<bool>(Release(kScriptPointerId, canvasPosition));
}

} // namespace bopple
