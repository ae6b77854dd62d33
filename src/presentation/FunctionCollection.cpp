/*
 * Edits positions, angles, a score label and picture alphas on behalf of screens. The coordinate
 * and angle setters share two helpers that read the whole vector, replace one axis and write it
 * back; a null object is ignored. The counting routine shows its values through DisplayScore and
 * lives outside the class, holding only a Ref to it. Alpha changes walk the object tree once per
 * component type.
 */
#include "presentation/FunctionCollection.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bopple {

namespace {

void SetWorldCoordinate(GameObject* object, int axis, float value) {
    if (!object)
        return;
    glm::vec3 position = object->Position();
    position[axis] = value;
    object->SetPosition(position);
}

void SetWorldAngle(GameObject* object, int axis, float degrees) {
    if (!object)
        return;
    glm::vec3 euler = object->Euler();
    euler[axis] = degrees;
    object->SetEuler(euler);
}

// By ones up to 59 either way; a larger change in steps of a sixtieth of it.
int ScoreStep(int delta) {
    // A change of 0 gives a step of 1, which passes the target at once, so the count still ends.
    if (delta >= -59 && delta <= 59)
        return delta < 0 ? -1 : 1;
    // Division drops the remainder: a change of 200 steps by 3, one of -150 by -2.
    return delta / 60;
}

Routine CountScore(Ref<FunctionCollection> self, int current, int delta, std::string sound) {
    const int target = current + delta;
    const int step = ScoreStep(delta);
    int value = current;
    for (;;) {
        // The component can be destroyed between frames, so the Ref is tested after every wait
        // before it is used.
        if (!self)
            co_return;
        value += step;
        // The test is for passing the target, not meeting it, because a step need not land on it.
        // From 0 by 200 the values run 3, 6, up to 198; then 201 is too far, and 200 is shown
        // instead.
        if ((delta < 0 && value < target) || (delta >= 0 && value > target)) {
            self.Get()->DisplayScore(target);
            co_return;
        }
        self.Get()->DisplayScore(value);
        if (self.Get()->playSound)
            self.Get()->playSound(sound);
        co_await WaitEndOfFrame{};
    }
}

// Visits the object and, through active children only, its descendants.
template <class F> void ForEachShown(GameObject& object, F&& visit) {
    // The starting object is visited even if it is itself inactive; an inactive child is skipped
    // with everything below it.
    visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.ActiveSelf() && !child.IsDestroyed())
            ForEachShown(child, visit);
    }
}

template <class Part> void SetAlphas(GameObject& root, float alpha, bool ratio) {
    ForEachShown(root, [&](GameObject& o) {
        // Goes through all components, so an object with several of the same type has each one
        // changed.
        for (std::size_t i = 0; i < o.ComponentCount(); ++i)
            if (auto* part = dynamic_cast<Part*>(&o.ComponentAt(i)))
                part->color.w = ratio ? part->color.w * alpha : alpha;
    });
}

} // namespace

void FunctionCollection::SetCoordinateX(GameObject* object, float x) {
    SetWorldCoordinate(object, 0, x);
}

void FunctionCollection::SetCoordinateY(GameObject* object, float y) {
    SetWorldCoordinate(object, 1, y);
}

void FunctionCollection::SetCoordinateZ(GameObject* object, float z) {
    SetWorldCoordinate(object, 2, z);
}

void FunctionCollection::SetRotationX(GameObject* object, float degrees) {
    SetWorldAngle(object, 0, degrees);
}

void FunctionCollection::SetRotationY(GameObject* object, float degrees) {
    SetWorldAngle(object, 1, degrees);
}

void FunctionCollection::SetRotationZ(GameObject* object, float degrees) {
    SetWorldAngle(object, 2, degrees);
}

void FunctionCollection::DisplayScore(int score) {
    if (Text* text = ScoreText.Get())
        text->SetText(std::to_string(score));
}

Routine FunctionCollection::DisplayScoreAnimation(int currentScore, int deltaScore,
                                                  std::string sound) {
    // The name is moved into the routine's own parameter, so it outlives this call.
    return CountScore(GetScene().RefTo(*this), currentScore, deltaScore, std::move(sound));
}

void FunctionCollection::SetTransparencyChildren(GameObject* object, float alpha, bool ratio) {
    // With `ratio` the result builds up over calls: 0.5 applied twice leaves a quarter of the
    // first alpha.
    if (!object)
        return;
    SetAlphas<Image>(*object, alpha, ratio);
    SetAlphas<SpriteRenderer>(*object, alpha, ratio);
}

} // namespace bopple
