#pragma once
// A node of the scene tree: a name, an active flag, a transform, children it
// owns and components it owns. Found by name, by child path ("a/b/c") and by
// component type.
#include "platform/scene/Component.h"
#include "platform/scene/ObjectId.h"
#include "platform/scene/ScenePath.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace bopple {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId Id() const { return id_; }
    Scene& GetScene() const { return scene_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Names from the root, joined by "/".
    std::string Path() const;
    bool IsDestroyed() const { return destroyed_; }

    // Activity.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy. The scene owns roots; an object owns its children.
    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t index) const { return *children_[index]; }
    // Moves this object under `parent` (nullptr: to the roots), keeping its
    // world placement or its local one.
    void SetParent(GameObject* parent, bool keepWorld = true);
    // A descendant by a path of names, inactive ones included. A miss is said
    // once in the log (one warning per path below objects of this name): the
    // objects a program looks up are there.
    GameObject* FindChild(ScenePath path) const;
    // The same for a descendant that may not be there (nullptr, and quiet).
    GameObject* FindChildOrNull(ScenePath path) const;
    // The same by a path that is data (an animation's binding, a test's), quiet.
    GameObject* FindChildByText(std::string_view path) const;
    bool IsDescendantOf(const GameObject& other) const;

    // Local placement.
    glm::vec3 LocalPosition() const { return local_.position; }
    void SetLocalPosition(const glm::vec3& p) { local_.position = p; }
    glm::quat LocalRotation() const { return local_.rotation; }
    void SetLocalRotation(const glm::quat& q) { local_.rotation = q; }
    glm::vec3 LocalEuler() const;
    void SetLocalEuler(const glm::vec3& degrees);
    glm::vec3 LocalScale() const { return local_.scale; }
    void SetLocalScale(const glm::vec3& s) { local_.scale = s; }
    const Transform& Local() const { return local_; }

    // World placement.
    glm::mat4 WorldMatrix() const;
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 Euler() const;
    void SetEuler(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

    // Components.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // Adds a component whose editor-set fields `init` fills in before its Awake.
    template <class T, class Init> T& AddComponentWith(Init&& init) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        init(*owned);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>())
            return t;
        for (const auto& child : children_) {
            if (child->destroyed_ || (!includeInactive && !child->active_))
                continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_[index]; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> Detach();
    void MarkDestroyed();

    Scene& scene_;
    ObjectId id_;
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    Transform local_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace bopple
