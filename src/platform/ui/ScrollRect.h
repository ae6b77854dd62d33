#pragma once
// A list that scrolls up and down under a dragged finger. Its two parts are
// given by whoever builds it (SetParts): the viewport is the window onto the
// list (it carries a RectMask, so nothing of the list is seen or hit outside
// it) and the content, a child of the viewport, is the list itself, as tall
// as its UiRect. At rest the
// content's top sits on the viewport's top; it scrolls up by at most the
// amount it is taller than the viewport.
//
// The UI event system hands a ScrollRect the pointers pressed on it or on
// anything inside it, in its own local units. A press that travels less than
// dragThreshold is still a tap (a button in the list clicks); once it goes
// further it is a drag, the content follows the pointer's vertical moves and
// the pressed button lets go without clicking. One pointer drags at a time.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

namespace bopple {

class GameObject;

class ScrollRect : public Component {
public:
    // Local units a press must travel before it becomes a drag.
    float dragThreshold = 20.0f;

    // The viewport and the content below it.
    void SetParts(GameObject& viewport, GameObject& content);
    GameObject* Viewport() const { return viewport_.Get(); }
    GameObject* Content() const { return content_.Get(); }

    // How far the content is scrolled up from its rest, in [0, MaxScroll()].
    float ScrollOffset() const { return offset_; }
    // Clamps, and moves the content there.
    void SetScrollOffset(float offset);
    // How much taller the content is than the viewport (0 if it is not).
    float MaxScroll() const;

    // Puts the content at its rest (or where it was scrolled to).
    void Start() override;

    // The pointer hooks, at positions in this object's local units (+y up).
    void OnPointerDown(int pointerId, glm::vec2 localPosition);
    // True once that pointer's press has become a drag.
    bool OnPointerMove(int pointerId, glm::vec2 localPosition);
    void OnPointerUp(int pointerId);

    bool IsDragging() const { return dragging_; }

private:
    // The content's vertical placement in the viewport at an offset.
    float ContentYAt(float offset) const;

    Ref<GameObject> viewport_;
    Ref<GameObject> content_;
    float offset_ = 0.0f;
    bool held_ = false;
    bool dragging_ = false;
    int pointerId_ = 0;
    glm::vec2 pressedAt_{0.0f};
    float offsetAtPress_ = 0.0f;
};

} // namespace bopple
