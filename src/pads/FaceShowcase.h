#pragma once
// What both face popups do with the head they style: hand it to them with
// the popup's face type's colour, change it to a face type, and roll it
// over to show a new face off.
#include "platform/scene/Ref.h"

namespace bopple {

class GameObject;
class Scene;

// `face` becomes `head` (or nothing), painted in `type`'s colour.
void ShowcaseHead(Scene& scene, Ref<GameObject>& face, GameObject* head, int type);
// The head takes face type `type` whole (see ApplyFaceType).
void ShowcaseFaceType(GameObject* head, int type);
// The showcase's roll: the head spins over forwards and settles, 0.8 s.
void RollFace(Scene& scene, GameObject* head);

} // namespace bopple
