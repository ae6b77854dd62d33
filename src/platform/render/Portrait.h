#pragma once
// A close-up of one object, drawn over the canvas into its UI rect: a lens
// of its own looks at the object's front (its +z) from a little to the side,
// swinging slowly from one side to the other. Only the object and what hangs
// under it are drawn, in their own colours; what is behind the rect on the
// canvas (a frame, a backdrop) shows round them.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace bopple {

class GameObject;

class Portrait : public Component {
public:
    Ref<GameObject> subject;
    // The ball about the subject's centre that the rect's width is fitted to.
    float radius = 0.62f;
    // The lens swings this many degrees either side of the front ...
    float swing = 35.0f;
    // ... once in this many seconds.
    float period = 6.0f;
    // Looking down on the face by this many degrees.
    float tilt = 8.0f;
    // While the portrait is shown its subject is drawn here only, not in the
    // camera's view of the scene (a subject kept out of sight below a floor
    // that writes no depth).
    bool hidesSubject = false;
};

} // namespace bopple
