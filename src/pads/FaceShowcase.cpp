/*
 * Styles a head for the face popups: colour alone on hand-over, the whole face type on a change.
 */
#include "pads/FaceShowcase.h"

#include "pads/FaceTypes.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenRunner.h"

namespace bopple {

void ShowcaseHead(Scene& scene, Ref<GameObject>& face, GameObject* head, int type) {
    face = head ? scene.RefTo(*head) : Ref<GameObject>();
    ApplyFaceColor(type, head);
}

void ShowcaseFaceType(GameObject* head, int type) {
    ApplyFaceType(type, head);
}

// 1015 is two full turns plus 295 degrees, the angle where the head stops.
void RollFace(Scene& scene, GameObject* head) {
    if (head)
        scene.Tweens().RotateAxisTo(*head, Axis::X, 1015, 0.8f, Ease::OutQuad, Space::Local);
}

} // namespace bopple
