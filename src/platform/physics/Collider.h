#pragma once
// A static collision shape that follows its object's world position and
// rotation (e.g. a rod: a thin cylinder along z). Its size is given here
// in metres and is NOT scaled by the object's scale: a game may tween
// a rod's scale from 0 for looks while the collider stays the same.
// Put colliders on objects without a RigidBody (a RigidBody has its own shape).
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace bopple {

class PhysicsWorld;

enum class ColliderShape { Box, Sphere, Cylinder, Capsule };
enum class Axis { X, Y, Z };

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape shape = ColliderShape::Box;
    glm::vec3 halfExtents{0.5f}; // Box
    float radius = 0.5f;         // Sphere, Cylinder, Capsule
    float length = 1.0f;         // Cylinder, Capsule: end to end along `axis`
    Axis axis = Axis::Y;         // Cylinder, Capsule, in the object's frame
    // Offset of the shape's centre in the object's frame, in metres (unscaled).
    glm::vec3 center{0.0f};
    float friction = 0.5f;
    float rollingFriction = 0.0f;
    float restitution = 0.0f;

    bool IsSimulated() const { return simulated_; }

    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    bool simulated_ = false;
    bool warned_ = false;
};

} // namespace bopple
