/*
 * Gives a component access to the scene, its services and its routines, all through the owning
 * object.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bopple {

// owner_ is null until GameObject::Attach sets it, just before Awake, so constructors must not
// call this.
Scene& Component::GetScene() const {
    return owner_->GetScene();
}

Services& Component::GetServices() const {
    return owner_->GetScene().GetServices();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (!owner_->ActiveInHierarchy())
        return {}; // an inactive object runs no routines
    return GetScene().Routines().Start(owner_->Id(), std::move(name), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetScene().Routines().Stop(handle);
}

} // namespace bopple
