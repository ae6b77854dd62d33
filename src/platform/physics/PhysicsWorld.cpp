/*
 * Keeps a Bullet world in step with a scene. Each Step first matches entries_ to the scene's
 * colliders and bodies, then hands settings and poses set by game code to Bullet, advances one
 * fixed step and writes the bodies' new poses back to their objects. An entry owns the Bullet
 * shape and rigid body of one component, and that component points back to the world until
 * RemoveEntry clears the link. Colliders are rigid bodies of mass zero, so poses flow from the
 * object to Bullet and not back.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"

#include <string>
#include <unordered_set>

namespace bopple {

namespace {

// A match has a handful of bodies touching: pools of 64 contacts and pair
// algorithms (Bullet's default is 4,096 of each, about 4 MB written through
// at start) are ample, and Bullet takes from the heap past them.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

} // namespace

// The order of the members matters: the world holds pointers to the four before it, so it is built
// last and destroyed first.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

// The sizes a Bullet shape was built from; a change rebuilds the shape.
struct ShapeKey {
    // The number of a BodyShape or a ColliderShape. The two are not mixed up, because an entry is
    // compared with keys of its own component.
    int kind = 0;
    glm::vec3 halfExtents{0.0f};
    float radius = 0.0f;
    float length = 0.0f;
    int axis = 0;
    float mass = 0.0f;
    // Compares exactly, so even a tiny change of size counts as a new shape.
    bool operator==(const ShapeKey&) const = default;
};

struct PhysicsWorld::Entry {
    // Alive while the entry is: a component forgets itself when it goes.
    Component* component = nullptr;
    // One of body and collider is set and the other stays null; a null body is how the code tells
    // a collider's entry.
    RigidBody* body = nullptr;
    Collider* collider = nullptr;
    // Compared by address to notice a change of scene, not followed.
    const Scene* scene = nullptr;
    ShapeKey key;
    // Declared before rigid, which points to it, so that the rigid body is destroyed first.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rigid;
    // The object's world pose as the world last saw or wrote it; anything
    // else next step means game code moved the object.
    glm::vec3 lastPosition{0.0f};
    // For a collider, the last pose includes its centre offset, so a changed offset counts as a
    // move as well.
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

namespace {

// Sizes the shape does not use stay zero in the key: changing halfExtents on a sphere causes no
// rebuild.
ShapeKey KeyOf(const RigidBody& body) {
    ShapeKey key;
    key.kind = static_cast<int>(body.shape);
    if (body.shape == BodyShape::Sphere)
        key.radius = body.radius;
    else
        key.halfExtents = body.halfExtents;
    // Mass belongs to the key because the inertia is worked out from it together with the shape.
    key.mass = body.mass;
    return key;
}

// Leaves mass at zero, and sets the axis just for the two shapes that have one, so turning the
// axis of a box or sphere rebuilds nothing.
ShapeKey KeyOf(const Collider& collider) {
    ShapeKey key;
    key.kind = static_cast<int>(collider.shape);
    switch (collider.shape) {
    case ColliderShape::Box: key.halfExtents = collider.halfExtents; break;
    case ColliderShape::Sphere: key.radius = collider.radius; break;
    case ColliderShape::Cylinder:
    case ColliderShape::Capsule:
        key.radius = collider.radius;
        key.length = collider.length;
        key.axis = static_cast<int>(collider.axis);
        break;
    }
    return key;
}

// Why a body cannot be simulated, or empty.
std::string ProblemOf(const RigidBody& body) {
    // Written as "not greater than zero" so that a NaN is refused along with zero and negative
    // values; the size checks below do the same.
    if (!(body.mass > 0.0f))
        return "has no positive mass";
    if (body.shape == BodyShape::Sphere && !(body.radius > 0.0f))
        return "has no positive radius";
    if (body.shape == BodyShape::Box &&
        !(body.halfExtents.x > 0.0f && body.halfExtents.y > 0.0f && body.halfExtents.z > 0.0f))
        return "has a box with no volume";
    return {};
}

// Checks the sizes through the key, which holds those the current shape uses. A RigidBody on the
// same object rules the collider out whatever its sizes.
std::string ProblemOf(const Collider& collider) {
    if (collider.Object().GetComponent<RigidBody>())
        return "is on an object with a RigidBody (a body has its own shape)";
    const ShapeKey key = KeyOf(collider);
    switch (collider.shape) {
    case ColliderShape::Box:
        if (!(key.halfExtents.x > 0.0f && key.halfExtents.y > 0.0f && key.halfExtents.z > 0.0f))
            return "has a box with no volume";
        break;
    case ColliderShape::Sphere:
        if (!(key.radius > 0.0f))
            return "has no positive radius";
        break;
    case ColliderShape::Cylinder:
        if (!(key.radius > 0.0f && key.length > 0.0f))
            return "has a cylinder with no volume";
        break;
    case ColliderShape::Capsule:
        // The two caps take up twice the radius: with radius 0.5 a length of 1 just passes,
        // leaving no cylinder between them, and 0.9 is refused.
        if (!(key.radius > 0.0f && key.length >= 2.0f * key.radius))
            return "has a capsule shorter than its two caps";
        break;
    }
    return {};
}

std::unique_ptr<btCollisionShape> MakeShape(const RigidBody& body) {
    if (body.shape == BodyShape::Sphere)
        return std::make_unique<btSphereShape>(body.radius);
    return std::make_unique<btBoxShape>(ToBullet(body.halfExtents));
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider) {
    // Bullet's cylinders take half sizes with the half length on their own axis: length 2 and
    // radius 0.1 along z become (0.1, 0.1, 1).
    const float half = 0.5f * collider.length;
    const float r = collider.radius;
    switch (collider.shape) {
    case ColliderShape::Box: return std::make_unique<btBoxShape>(ToBullet(collider.halfExtents));
    case ColliderShape::Sphere: return std::make_unique<btSphereShape>(r);
    case ColliderShape::Cylinder:
        switch (collider.axis) {
        case Axis::X: return std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
        case Axis::Y: return std::make_unique<btCylinderShape>(btVector3(r, half, r));
        case Axis::Z: return std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
        }
        break;
    case ColliderShape::Capsule: {
        // Bullet's capsule height is the cylinder between the caps.
        const float between = collider.length - 2.0f * r;
        // A length of 2 with radius 0.5 leaves 1 between the caps, and the caps bring it back to 2
        // end to end. ProblemOf has already refused lengths that would make this negative.
        switch (collider.axis) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(r, between);
        case Axis::Y: return std::make_unique<btCapsuleShape>(r, between);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, between);
        }
        break;
    }
    }
    // Reached just when shape or axis holds a value outside its enum.
    return std::make_unique<btBoxShape>(ToBullet(collider.halfExtents));
}

// A collider's world pose: its object's, moved by its unscaled centre offset.
btTransform ColliderPose(const Collider& collider) {
    // The offset turns with the object: a centre of (1, 0, 0) on an object turned 90 degrees about
    // z lies at (0, 1, 0) from its position.
    const GameObject& object = collider.Object();
    const glm::quat rotation = object.Rotation();
    const glm::vec3 position = object.Position() + rotation * collider.center;
    return btTransform(ToBullet(rotation), ToBullet(position));
}

// Runs when a body joins, after a rebuild and in each step, so changes game code makes to these
// fields take effect without a rebuild. It must not wake a sleeping body merely by being called.
void ApplySettings(btRigidBody& rigid, const RigidBody& body, const glm::vec3& gravity) {
    rigid.setDamping(body.linearDamping, body.angularDamping);
    rigid.setFriction(body.friction);
    rigid.setRollingFriction(body.rollingFriction);
    rigid.setRestitution(body.restitution);
    rigid.setLinearFactor(ToBullet(body.linearFactor));
    rigid.setAngularFactor(ToBullet(body.angularFactor));
    // The flag keeps Bullet from putting the world's gravity back on a body that opted out, when
    // the body is added or the world's gravity is set.
    if (body.useGravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBullet(gravity));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    // One positive threshold is enough to let the body sleep; with both at zero it stays active
    // for good.
    const bool sleeps = body.sleepLinearSpeed > 0.0f || body.sleepAngularSpeed > 0.0f;
    if (!sleeps) {
        if (rigid.getActivationState() != DISABLE_DEACTIVATION)
            rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because Bullet's plain setter ignores a change away from DISABLE_DEACTIVATION.
        // Done just when leaving that state, as setting ACTIVE_TAG in each step would keep the
        // body from falling asleep.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION)
            rigid.forceActivationState(ACTIVE_TAG);
        rigid.setSleepingThresholds(body.sleepLinearSpeed, body.sleepAngularSpeed);
    }
}

} // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
    bullet_->world.setGravity(ToBullet(gravity_));
}

// Going through RemoveEntry also clears the components' links, so a collider that outlives the
// world does not call Forget on it.
PhysicsWorld::~PhysicsWorld() {
    // Bodies leave Bullet's world before either is freed.
    while (!entries_.empty())
        RemoveEntry(entries_.size() - 1);
}

// Kept in gravity_ as well, since ApplySettings hands it to each body that uses gravity in the
// next step.
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    bullet_->world.setGravity(ToBullet(gravity));
}

bool PhysicsWorld::IsSimulated(const Component& component) const {
    return FindEntry(component) != nullptr;
}

// Matches by address in a linear search; null means the component is not taking part.
PhysicsWorld::Entry* PhysicsWorld::FindEntry(const Component& component) const {
    for (const auto& entry : entries_)
        if (entry->component == &component)
            return entry.get();
    return nullptr;
}

// A component without an entry is left as it is. The search ends at the first match, because
// removal shifts the indices behind it.
void PhysicsWorld::Forget(const Component& component) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->component == &component) {
            RemoveEntry(i);
            return;
        }
}

// Bullet's world must let go of the rigid body before the erase below frees it and its shape. The
// component's links are cleared in between, while the entry still exists.
void PhysicsWorld::RemoveEntry(std::size_t index) {
    Entry& entry = *entries_[index];
    bullet_->world.removeRigidBody(entry.rigid.get());
    if (RigidBody* body = entry.body) {
        // A body that leaves comes back at rest.
        body->body_ = nullptr;
        body->world_ = nullptr;
        body->velocity_ = glm::vec3(0.0f);
        body->pendingImpulse_ = glm::vec3(0.0f);
    }
    if (Collider* collider = entry.collider) {
        collider->simulated_ = false;
        collider->world_ = nullptr;
    }
    // Keeps the others in order but moves later entries down by one, so a caller that loops over
    // indices has to count down or stop.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Builds the entry completely before linking it: a refused body, or one without a usable pose,
// returns early and keeps its stored velocity and impulse for a later try.
void PhysicsWorld::Adopt(Scene& scene, RigidBody& body) {
    const std::string problem = ProblemOf(body);
    if (!problem.empty()) {
        // Adopt is tried again in later steps while the problem lasts; warned_ keeps that to a
        // single line in the log.
        if (!body.warned_)
            scene.GetServices().log.Warn("rigid body on '" + body.Object().Path() + "' " + problem +
                                         "; it is not simulated");
        body.warned_ = true;
        return;
    }
    const GameObject& object = body.Object();
    if (!IsFinite(object.Position()) || !IsFinite(object.Rotation()))
        return; // no pose to start from yet (a parent scaled to nothing)
    // Reset once the body is accepted, so a new problem later on is reported again.
    body.warned_ = false;
    auto entry = std::make_unique<Entry>();
    entry->component = &body;
    entry->body = &body;
    entry->scene = &scene;
    entry->key = KeyOf(body);
    entry->shape = MakeShape(body);
    btVector3 inertia(0, 0, 0);
    // Without this the inertia would stay zero, which Bullet treats as a body that cannot be
    // turned.
    entry->shape->calculateLocalInertia(body.mass, inertia);
    // No motion state is given, as WriteBack reads the pose from the rigid body itself.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, entry->shape.get(), inertia);
    entry->rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *entry->rigid;

    entry->lastPosition = object.Position();
    entry->lastRotation = object.Rotation();
    const btTransform pose(ToBullet(entry->lastRotation), ToBullet(entry->lastPosition));
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    ApplySettings(rigid, body, gravity_);
    bullet_->world.addRigidBody(&rigid);
    // Adding sets the world's gravity on the body; settings decide.
    ApplySettings(rigid, body, gravity_);

    // What was asked while the body was out of the world applies now.
    rigid.setLinearVelocity(ToBullet(MaskLocked(body.velocity_, body.linearFactor)));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    // Comes after the velocity is set, which would otherwise overwrite it. An impulse of 2 on a
    // mass of 0.5 adds 4 to the speed along unlocked axes.
    rigid.applyCentralImpulse(ToBullet(body.pendingImpulse_));
    rigid.setInterpolationLinearVelocity(rigid.getLinearVelocity());
    rigid.setInterpolationAngularVelocity(rigid.getAngularVelocity());
    // Used up now; left in place, they would be applied a second time if the body left and joined
    // again.
    body.velocity_ = glm::vec3(0.0f);
    body.pendingImpulse_ = glm::vec3(0.0f);
    body.body_ = &rigid;
    body.world_ = this;
    entries_.push_back(std::move(entry));
}

// Like the body's version, but the result does not move by itself, and its arrival wakes the
// bodies already there.
void PhysicsWorld::Adopt(Scene& scene, Collider& collider) {
    const std::string problem = ProblemOf(collider);
    if (!problem.empty()) {
        if (!collider.warned_)
            scene.GetServices().log.Warn("collider on '" + collider.Object().Path() + "' " +
                                         problem + "; it is not simulated");
        collider.warned_ = true;
        return;
    }
    const btTransform pose = ColliderPose(collider);
    if (!IsFinite(ToGlm(pose.getOrigin())) || !IsFinite(ToGlm(pose.getRotation())))
        return; // no pose to start from yet (a parent scaled to nothing)
    collider.warned_ = false;
    auto entry = std::make_unique<Entry>();
    entry->component = &collider;
    entry->collider = &collider;
    entry->scene = &scene;
    entry->key = KeyOf(collider);
    entry->shape = MakeShape(collider);
    // Mass zero makes the rigid body static: bodies bounce off it and the simulation does not move
    // it.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry->shape.get());
    info.m_friction = collider.friction;
    info.m_rollingFriction = collider.rollingFriction;
    info.m_restitution = collider.restitution;
    entry->rigid = std::make_unique<btRigidBody>(info);
    entry->rigid->setWorldTransform(pose);
    entry->rigid->setInterpolationWorldTransform(pose);
    // Read back from the Bullet pose, as SyncCollider does. The trip through a rotation matrix can
    // alter a quaternion slightly or flip its sign, so the object's own rotation might look like a
    // move.
    entry->lastPosition = ToGlm(pose.getOrigin());
    entry->lastRotation = ToGlm(pose.getRotation());
    bullet_->world.addRigidBody(entry->rigid.get());
    collider.simulated_ = true;
    collider.world_ = this;
    entries_.push_back(std::move(entry));
    // Bodies asleep on the spot where a collider appears must notice it.
    for (const auto& other : entries_)
        if (other->body)
            other->rigid->activate(true);
}

void PhysicsWorld::Rebuild(Entry& entry) {
    // In place, so that the body keeps its place in Bullet's order, its pose
    // and its velocities. A size that is no good any more takes the body out.
    const std::string problem = entry.body ? ProblemOf(*entry.body) : ProblemOf(*entry.collider);
    btRigidBody& rigid = *entry.rigid;
    // Taken out and added again so that contacts found with the old shape are dropped and Bullet
    // computes the bounds of the new one.
    bullet_->world.removeRigidBody(&rigid);
    if (!problem.empty()) {
        // Put back first because Forget ends in RemoveEntry, which takes the rigid body out
        // itself. The entry is gone after Forget, hence the return.
        bullet_->world.addRigidBody(&rigid);
        Forget(*entry.component);
        return;
    }
    if (RigidBody* body = entry.body) {
        entry.key = KeyOf(*body);
        // The assignment frees the old shape while rigid still points to it, so nothing may use
        // the rigid body's shape before setCollisionShape below.
        entry.shape = MakeShape(*body);
        btVector3 inertia(0, 0, 0);
        entry.shape->calculateLocalInertia(body->mass, inertia);
        rigid.setCollisionShape(entry.shape.get());
        rigid.setMassProps(body->mass, inertia);
        // setMassProps sets the inertia in the body's own frame; this brings the world-frame one
        // up to date with it.
        rigid.updateInertiaTensor();
    } else {
        entry.key = KeyOf(*entry.collider);
        entry.shape = MakeShape(*entry.collider);
        rigid.setCollisionShape(entry.shape.get());
    }
    bullet_->world.addRigidBody(&rigid);
    if (entry.body)
        ApplySettings(rigid, *entry.body, gravity_);
    // A body asleep at its old size has to wake to settle at the new one.
    rigid.activate(true);
}

// Passes on what game code changed since the last step. The object's pose is compared with the one
// WriteBack recorded, so the simulation's own movement does not count as a change.
void PhysicsWorld::SyncBody(Entry& entry) {
    RigidBody& body = *entry.body;
    btRigidBody& rigid = *entry.rigid;
    ApplySettings(rigid, body, gravity_);

    const GameObject& object = body.Object();
    const glm::vec3 position = object.Position();
    const glm::quat rotation = object.Rotation();
    // A pose that is no number (an object under a parent scaled to nothing)
    // is not taken up: the body goes on from where it was.
    const bool usable = IsFinite(position) && IsFinite(rotation);
    const bool moved = usable && position != entry.lastPosition;
    // With writeRotation off the object's rotation is the game's own business, and turning it does
    // not turn the body.
    const bool turned = usable && body.writeRotation && rotation != entry.lastRotation;
    if (moved || turned) {
        // Game code placed the object: the body jumps there, keeping its velocity.
        btTransform pose = rigid.getWorldTransform();
        // A move alone keeps the rotation the simulation reached: an object set from x = 1 to x =
        // 3 jumps there without being straightened.
        pose.setOrigin(ToBullet(position));
        if (turned)
            pose.setRotation(ToBullet(rotation));
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
        rigid.activate(true);
        // Refreshes the bounds used to find nearby pairs, which still describe the old place.
        bullet_->world.updateSingleAabb(&rigid);
        entry.lastPosition = position;
        entry.lastRotation = rotation;
    }
}

// Friction and restitution are passed on in each step, the pose just when it differs from the last
// one. A pose that is not finite leaves everything as it was.
void PhysicsWorld::SyncCollider(Entry& entry) {
    const btTransform pose = ColliderPose(*entry.collider);
    const glm::vec3 position = ToGlm(pose.getOrigin());
    const glm::quat rotation = ToGlm(pose.getRotation());
    btRigidBody& rigid = *entry.rigid;
    if (!IsFinite(position) || !IsFinite(rotation))
        return;
    rigid.setFriction(entry.collider->friction);
    rigid.setRollingFriction(entry.collider->rollingFriction);
    rigid.setRestitution(entry.collider->restitution);
    if (position == entry.lastPosition && rotation == entry.lastRotation)
        return;
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    bullet_->world.updateSingleAabb(&rigid);
    entry.lastPosition = position;
    entry.lastRotation = rotation;
    // A sleeping body would not notice that what it rested on has moved away, and would hang in
    // the air; all are woken, wherever they are.
    for (const auto& other : entries_)
        if (other->body)
            other->rigid->activate(true);
}

// Sets the object in world terms from the simulated pose, then records what the object reports.
void PhysicsWorld::WriteBack(Entry& entry) {
    RigidBody& body = *entry.body;
    GameObject& object = body.Object();
    const btTransform& pose = entry.rigid->getWorldTransform();
    // Under a parent scaled to nothing no local placement gives the pose:
    // the object keeps its own until the parent has a size again.
    const GameObject* parent = object.Parent();
    // An object without a parent counts as having scale 1. A single zero component is enough to
    // skip the write, since the world position could not be turned into a local one.
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    if (parentScale.x != 0.0f && parentScale.y != 0.0f && parentScale.z != 0.0f) {
        object.SetPosition(ToGlm(pose.getOrigin()));
        if (body.writeRotation)
            object.SetRotation(ToGlm(pose.getRotation()));
    }
    // Read from the object rather than from Bullet: going through the parent can round the values,
    // and SyncBody would take that difference for a move by game code.
    entry.lastPosition = object.Position();
    entry.lastRotation = object.Rotation();
}

// Brings entries_ in line with the two lists, removing before adding. Components refused earlier
// have no entry, so they are tried again here.
void PhysicsWorld::Rejoin(Scene& scene, const Scene::ComponentList<Collider>& colliders,
                          const Scene::ComponentList<RigidBody>& bodies) {
    std::unordered_set<const Component*> present;
    for (std::size_t i = 0; i < colliders.size(); ++i)
        present.insert(colliders[i]);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        present.insert(bodies[i]);

    // Leave: hidden or destroyed objects and another scene's components.
    // Components whose mass or sizes changed are rebuilt in place.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        // The loop counts down because removing entry i moves just the later ones, which have been
        // dealt with.
        Entry& entry = *entries_[i];
        const bool stale = entry.body ? !(KeyOf(*entry.body) == entry.key)
                                      : !(KeyOf(*entry.collider) == entry.key);
        if (entry.scene != &scene || !present.contains(entry.component)) {
            RemoveEntry(i);
        } else if (stale) {
            // This may drop the entry when the new size is unusable. The join below then finds the
            // component without an entry, and Adopt logs the reason.
            Rebuild(entry);
        }
    }
    // Join, in hierarchy order: colliders, then bodies.
    for (std::size_t i = 0; i < colliders.size(); ++i)
        if (!FindEntry(*colliders[i]))
            Adopt(scene, *colliders[i]);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (!FindEntry(*bodies[i]))
            Adopt(scene, *bodies[i]);
}

// The order is fixed: membership first, so the sync works on current entries; then the sync, so
// the simulation starts from what the game set; then the write-back.
void PhysicsWorld::Step(Scene& scene) {
    const Scene::ComponentList<Collider> colliders = scene.ComponentsOf<Collider>();
    const Scene::ComponentList<RigidBody> bodies = scene.ComponentsOf<RigidBody>();
    // While the scene's bodies and colliders are the ones of the last step,
    // all of them taking part, only changed sizes and masses are looked for.
    const bool sameMembers = &scene == lastScene_ && colliders.generation == colliderGeneration_ &&
                             bodies.generation == bodyGeneration_ &&
                             entries_.size() == colliders.size() + bodies.size();
    // Stored after the comparison above, which needs the values of the previous step.
    lastScene_ = &scene;
    colliderGeneration_ = colliders.generation;
    bodyGeneration_ = bodies.generation;
    if (sameMembers) {
        for (const auto& entry : entries_) {
            const bool stale = entry->body ? !(KeyOf(*entry->body) == entry->key)
                                           : !(KeyOf(*entry->collider) == entry->key);
            if (stale)
                Rebuild(*entry);
        }
    } else {
        // Also runs while a component is being refused: 2 colliders and 3 bodies with one body
        // refused make 4 entries against 5, so the body joins in the first step after its problem
        // is solved.
        Rejoin(scene, colliders, bodies);
    }

    for (const auto& entry : entries_) {
        if (entry->body)
            SyncBody(*entry);
        else
            SyncCollider(*entry);
    }

    // With 0 as the most substeps, Bullet advances by exactly the time given, once, instead of
    // saving up time and splitting it into its own fixed steps.
    bullet_->world.stepSimulation(kStepSeconds, 0);
    ++steps_;

    // Colliders are left out, as the simulation does not move them.
    for (const auto& entry : entries_)
        if (entry->body)
            WriteBack(*entry);
}

} // namespace bopple
