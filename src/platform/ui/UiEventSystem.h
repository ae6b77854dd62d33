#pragma once
// Turns pointers into UI events on the scene's canvas. The top-most raycast
// target under a pointer receives it: pointer-down triggers fire on the way
// down, and a button clicks when a pointer pressed on it is released on it.
// Each pointer id is followed on its own, so two fingers pressing two buttons
// at once are both heard.
//
// Hit testing works in canvas space (units from the canvas centre, +y up):
// each UiRect is centred on its object's origin and placed, turned and scaled
// by the object's transform relative to the canvas. The viewer looks straight
// at the canvas, so a rect turned edge-on is not hit, and a rect turned
// partly away is hit on its foreshortened shape (seen from behind, on its
// mirrored one).
//
// A RectMask clips the hits of what is under it to its rect. A pointer
// pressed on a ScrollRect (or inside one) is handed to the innermost one as
// it moves; once the list takes it as a drag, the button it pressed lets go
// without clicking.
#include "platform/input/PointerEvent.h"
#include "platform/scene/ObjectId.h"
#include "platform/scene/Ref.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace bopple {

class Button;
class Canvas;
class Component;
class ScrollRect;
class GameObject;
class Scene;

class UiEventSystem {
public:
    // The pointer that Click and TapAt use; the window's mouse and fingers
    // use ids from 0 up.
    static constexpr int kScriptPointerId = -1;

    explicit UiEventSystem(Scene& scene);
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // The active object with a Canvas component, or nullptr if there is none.
    GameObject* CanvasObject() const;

    // The top-most raycast target at a canvas position: among the active
    // descendants of the canvas with a UiRect that is a raycast target, the
    // one drawn last (later in depth-first order). Nullptr if none.
    GameObject* HitTest(glm::vec2 canvasPosition) const;

    // The pointer events. A pointer that goes down again without an up first
    // is cancelled; an up, move or cancel of a pointer that is not down does
    // nothing.
    void PointerDown(int pointerId, glm::vec2 canvasPosition);
    void PointerMove(int pointerId, glm::vec2 canvasPosition);
    void PointerUp(int pointerId, glm::vec2 canvasPosition);
    void PointerCancel(int pointerId);
    // Lets go of every pointer without clicking (a scene change, a lost window).
    void CancelAll();

    void Deliver(const PointerEvent& event);
    // Delivers the queued events in order. Events pushed while delivering
    // (by a handler) wait for the next delivery.
    void Deliver(PointerQueue& queue);

    // A press and release of the script pointer at the centre of the target,
    // as a finger would do it: a target covered by something else is not
    // reached. For a target with a Button, returns whether that button
    // clicked; otherwise whether the pointer landed on the target or inside it.
    bool Click(GameObject& target);
    // A press and release of the script pointer at a canvas position; returns
    // whether a button clicked.
    bool TapAt(glm::vec2 canvasPosition);

    // The centre of an object's rect in canvas units.
    glm::vec2 CanvasPositionOf(const GameObject& object) const;
    // The object's placement relative to the canvas (canvas from object).
    glm::mat4 CanvasFromObject(const GameObject& object) const;
    // A canvas position in a component's object's local units (on its plane);
    // nothing when the object is edge-on.
    std::optional<glm::vec2> LocalPositionOn(const Component& component,
                                             glm::vec2 canvasPosition) const;

    bool IsDown(int pointerId) const;
    std::size_t PointersDown() const { return pointers_.size(); }

private:
    struct PointerState {
        int pointerId = 0;
        // The top-most hit where the pointer went down (nothing if it missed).
        Ref<GameObject> downHit;
        // The button it pressed, if an interactable one was on the path.
        Ref<Button> button;
        // Whether the pointer is over that button now.
        bool overButton = false;
        // The scrolling list that hears its moves, if it went down in one.
        Ref<ScrollRect> scroll;
    };

    PointerState* FindPointer(int pointerId);
    // PointerUp; returns the object of the button that clicked, if one did.
    ObjectId Release(int pointerId, glm::vec2 canvasPosition);
    // Removes the pointer and hands back its state (nothing if it is not down).
    std::optional<PointerState> TakePointer(int pointerId);
    bool IsOverButton(glm::vec2 canvasPosition, Button& button) const;
    // A button looks pressed while some pointer holds it and is over it.
    void RefreshPressed(Button& button);

    Scene& scene_;
    mutable Ref<Canvas> canvas_;
    std::vector<PointerState> pointers_;
};

} // namespace bopple
