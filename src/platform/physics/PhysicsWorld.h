#pragma once
// The rigid-body world of one run, on Bullet. The frame loop calls Step once
// per physics step (0.02 s), right after the game's step handlers. A step:
//   1. syncs the scene into Bullet: every RigidBody and Collider on an active
//      object takes part; a body whose object was hidden or destroyed leaves;
//      a body whose object game code moved or turned since the last step is
//      teleported there, keeping its velocity; static colliders follow their
//      objects;
//   2. advances Bullet by exactly 0.02 s in one substep;
//   3. writes each dynamic body's pose back into its object (world position,
//      and rotation unless the body says not to).
// Bodies join in hierarchy order, so the same scene and the same inputs give
// bit-identical results run after run. It serves one scene at a time: a body
// of another scene leaves when this one is stepped. Bullet stays out of this
// header.
#include "platform/scene/Scene.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace bopple {

class Collider;
class Component;
class RigidBody;
class Scene;

class PhysicsWorld {
public:
    static constexpr float kStepSeconds = 0.02f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(Scene& scene);

    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);

    // Bodies and colliders taking part in the simulation now.
    std::size_t BodyCount() const { return entries_.size(); }
    bool IsSimulated(const Component& component) const;
    // Physics steps run so far.
    std::uint64_t Steps() const { return steps_; }

private:
    friend class RigidBody;
    friend class Collider;
    struct Bullet;
    struct Entry;

    // Called by a body or collider when its object is destroyed and when the
    // component itself goes away: its Bullet objects are freed at once.
    void Forget(const Component& component);

    Entry* FindEntry(const Component& component) const;
    void RemoveEntry(std::size_t index);
    void Adopt(Scene& scene, RigidBody& body);
    void Adopt(Scene& scene, Collider& collider);
    void Rebuild(Entry& entry);
    void SyncBody(Entry& entry);
    void SyncCollider(Entry& entry);
    void WriteBack(Entry& entry);
    // Brings the simulation's members in line with the scene's.
    void Rejoin(Scene& scene, const Scene::ComponentList<Collider>& colliders,
                const Scene::ComponentList<RigidBody>& bodies);

    std::unique_ptr<Bullet> bullet_;
    std::vector<std::unique_ptr<Entry>> entries_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::uint64_t steps_ = 0;
    // The scene and its lists' generations at the last step.
    const Scene* lastScene_ = nullptr;
    std::uint64_t colliderGeneration_ = 0;
    std::uint64_t bodyGeneration_ = 0;
};

} // namespace bopple
