#pragma once
// A dynamic rigid body: the ball. Its shape is a sphere (or a box) whose size
// is given here in metres; the object's scale is not applied to it, so a
// scale tween on the object changes its looks only.
//
// Good tuning for a ball rolling along a rod (TUNING.md has the measurements
// and the reasons):
//   ball:  sphere, radius 0.125 m; mass 0.08 kg; linearDamping 0.95,
//          angularDamping 0.95; friction 0.5, rollingFriction 0.0015,
//          restitution 0; linearFactor (0, 1, 1), angularFactor (1, 0, 0);
//          sleeping at the defaults (0.01 m/s, 0.05 rad/s).
//   rod:   Collider capsule along z, radius 0.04 m, length 5 m; friction 1.0.
//   The ball rests with its centre 0.165 m above the rod's axis. One OK
//   push (0.04 N·s) carries it 0.092 m and it stops within 0.9 s; two net
//   pushes a second take it from the centre to z = 1.9 in 9–10 s.
//
// The fields are read at every physics step, so content may change them at
// any time; a change of mass or shape rebuilds the Bullet body in place.
// Velocity and impulses act on the Bullet body at once when the body is in
// the world; before it joins (its first step, or while its object is hidden)
// they wait and apply when it joins. A hidden body leaves the simulation and
// is at rest when it comes back, where its object then is.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

class btRigidBody;

namespace bopple {

class PhysicsWorld;

enum class BodyShape { Sphere, Box };

class RigidBody : public Component {
public:
    ~RigidBody() override;

    // Kilograms; a body with no positive mass is left out with a warning.
    float mass = 1.0f;
    // The fraction of the velocity lost per second with no contact, in [0, 1]:
    // v(t) = v0 * (1 - damping)^t (Bullet's meaning).
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    // Contact coefficients; Bullet multiplies a pair's frictions and
    // restitutions, and takes rolling friction times the other's friction.
    float friction = 0.5f;
    float rollingFriction = 0.0f;
    float restitution = 0.0f;
    // Per-axis scale of linear and angular motion in world space: 0 locks the
    // axis. The ball uses (0, 1, 1) and (1, 0, 0): it moves along the rod
    // and up or down, and rolls about x only.
    glm::vec3 linearFactor{1.0f};
    glm::vec3 angularFactor{1.0f};
    bool useGravity = true;
    // When false, the body's rotation is not written into the object (and the
    // object's rotation, set by game code, is not pushed into the body).
    bool writeRotation = true;
    BodyShape shape = BodyShape::Sphere;
    float radius = 0.5f;         // Sphere, metres
    glm::vec3 halfExtents{0.5f}; // Box, metres
    // Below these speeds for two seconds the body sleeps (velocity zeroed,
    // until something wakes it). 0 keeps it always awake.
    float sleepLinearSpeed = 0.01f;  // m/s
    float sleepAngularSpeed = 0.05f; // rad/s

    // The linear velocity in m/s: the Bullet body's now, or the one it will
    // join with.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    // An instantaneous change of momentum in N·s: the velocity changes by
    // impulse / mass at once (masked by linearFactor).
    void AddImpulse(const glm::vec3& impulse);
    // The object's world position (written by the world after every step).
    glm::vec3 Position() const;
    bool IsSimulated() const { return body_ != nullptr; }

    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    btRigidBody* body_ = nullptr;
    // Kept while the body is out of the world.
    glm::vec3 velocity_{0.0f};
    glm::vec3 pendingImpulse_{0.0f};
    bool warned_ = false;
};

} // namespace bopple
