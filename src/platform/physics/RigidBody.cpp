/*
 * Velocity and impulses act at once on the Bullet body and wake it while there is one; otherwise
 * they wait in the component's own fields.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace bopple {

RigidBody::~RigidBody() {
    if (world_)
        world_->Forget(*this);
}

void RigidBody::OnDestroy() {
    if (world_)
        world_->Forget(*this);
}

glm::vec3 RigidBody::Velocity() const {
    if (body_)
        return ToGlm(body_->getLinearVelocity());
    // An impulse of 0.04 N·s waiting on 0.08 kg counts as 0.5 m/s along an axis whose factor is 1.
    const glm::vec3 fromImpulse =
        mass > 0.0f ? pendingImpulse_ * linearFactor / mass : glm::vec3(0.0f);
    return MaskLocked(velocity_, linearFactor) + fromImpulse;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    const glm::vec3 masked = MaskLocked(velocity, linearFactor);
    if (body_) {
        body_->setLinearVelocity(ToBullet(masked));
        body_->activate(true);
        return;
    }
    velocity_ = masked;
    // A set velocity replaces earlier impulses, as on a live body; kept, they would be added on
    // top in Velocity.
    pendingImpulse_ = glm::vec3(0.0f);
}

glm::vec3 RigidBody::AngularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::AddImpulse(const glm::vec3& impulse) {
    if (body_) {
        body_->applyCentralImpulse(ToBullet(impulse));
        body_->activate(true);
        return;
    }
    pendingImpulse_ += impulse;
}

glm::vec3 RigidBody::Position() const {
    return Object().Position();
}

} // namespace bopple
