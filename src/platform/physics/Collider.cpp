/*
 * Takes the collider out of its physics world when it is destroyed; Forget clears world_, so the
 * destructor does nothing after OnDestroy has run.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"

namespace bopple {

Collider::~Collider() {
    if (world_)
        world_->Forget(*this);
}

void Collider::OnDestroy() {
    if (world_)
        world_->Forget(*this);
}

} // namespace bopple
