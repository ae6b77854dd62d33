/*
 * Keeps the tree's links and placements: world values are worked out by walking up parent_ at each
 * call, so a moved parent shows at once in its descendants. Changes to activity, parent or
 * components are reported to the scene, which marks its lists stale and stops routines.
 * Reparenting and destruction both take the object out of its owner's list through Detach.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Euler.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace bopple {

GameObject::GameObject(Scene& scene, ObjectId id, std::string name)
    : scene_(scene), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == active_)
        return;
    // Read before the flag changes: an object already hidden by an ancestor was not active, so
    // switching it off reports no deactivation.
    const bool wasActive = ActiveInHierarchy();
    active_ = active;
    scene_.OnStructureChanged(*this);
    if (wasActive && !active)
        scene_.OnDeactivated(*this);
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &other)
            return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    // A parent inside this subtree is refused, since the object would then own itself in a loop
    // that no root reaches.
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(*this)))
        return;
    // World values are read first because Detach clears parent_, after which they would equal the
    // local ones.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    const bool wasActive = ActiveInHierarchy();

    std::unique_ptr<GameObject> self = Detach();
    scene_.OnStructureChanged(*this);
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        scene_.roots_.push_back(std::move(self));

    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // Divides out the parent's scale per axis: a world scale of 3 under a parent's 2 gives 1.5
        // locally. An axis of parent scale 0 takes the world scale undivided.
        for (int axis = 0; axis < 3; ++axis)
            local_.scale[axis] =
                parentScale[axis] != 0.0f ? worldScale[axis] / parentScale[axis] : worldScale[axis];
    }
    if (wasActive && !ActiveInHierarchy())
        scene_.OnDeactivated(*this);
}

// Hands over sole ownership, so dropping the result destroys the object and its subtree. The
// object must be in the list that parent_ names.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& siblings = scene_.SiblingsOf(parent_);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

// Takes one name per pass: "a/b" finds child "a", then "b" below it. Only the first living child
// of a name is entered, even if a later namesake holds the rest of the path. An empty path gives
// this object.
GameObject* GameObject::FindChildByText(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children_)
            if (!child->destroyed_ && child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

GameObject* GameObject::FindChild(ScenePath path) const {
    GameObject* found = FindChildByText(path.Text());
    if (!found)
        scene_.ReportMissing(name_, path.Text());
    return found;
}

GameObject* GameObject::FindChildOrNull(ScenePath path) const {
    return FindChildByText(path.Text());
}

glm::vec3 GameObject::LocalEuler() const {
    return EulerFromQuat(local_.rotation);
}

void GameObject::SetLocalEuler(const glm::vec3& degrees) {
    local_.rotation = QuatFromEuler(degrees);
}

glm::mat4 GameObject::WorldMatrix() const {
    const glm::mat4 local = local_.Matrix();
    return parent_ ? parent_->WorldMatrix() * local : local;
}

glm::vec3 GameObject::Position() const {
    return parent_ ? glm::vec3(parent_->WorldMatrix() * glm::vec4(local_.position, 1.0f))
                   : local_.position;
}

void GameObject::SetPosition(const glm::vec3& world) {
    local_.position =
        parent_ ? glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat GameObject::Rotation() const {
    return parent_ ? parent_->Rotation() * local_.rotation : local_.rotation;
}

void GameObject::SetRotation(const glm::quat& world) {
    local_.rotation = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

glm::vec3 GameObject::Euler() const {
    return EulerFromQuat(Rotation());
}

void GameObject::SetEuler(const glm::vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}

glm::vec3 GameObject::LossyScale() const {
    return parent_ ? parent_->LossyScale() * local_.scale : local_.scale;
}

// Owner and look-up lists are brought up to date before Awake, so the hook can use Object() and
// ask the scene for components by type.
void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    scene_.OnAttached(c);
    c.Awake();
}

// Children go first, so their ids find nothing by the time this object's OnDestroy runs, while its
// own id still resolves until Unindex.
void GameObject::MarkDestroyed() {
    if (destroyed_)
        return;
    for (auto& child : children_)
        child->MarkDestroyed();
    for (auto& c : components_)
        c->OnDestroy();
    destroyed_ = true;
    scene_.Unindex(*this);
}

} // namespace bopple
