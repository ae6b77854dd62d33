#pragma once
// The scene: owns the root objects and, through them, every object and
// component; keeps an index by id so that handles never dangle; runs the
// components' hooks in the frame's phases.
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/time/RoutineScheduler.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace bopple {

struct Services;
class TweenRunner;

class Scene {
public:
    explicit Scene(Services& services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Services& GetServices() const { return services_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenRunner& Tweens() { return *tweens_; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, GameObject* parent = nullptr);

    // A living object by id, or nullptr once it is destroyed.
    GameObject* Find(ObjectId id) const;
    template <class T = GameObject> Ref<T> RefTo(T& target) const;
    // The first active object of that name, in hierarchy order.
    GameObject* FindByName(std::string_view name) const;
    // An object by a path from a root ("Canvas/StartButton"), inactive ones included.
    GameObject* FindPath(std::string_view path) const;
    // The first component of a type on an active object, in hierarchy order.
    template <class T> T* FindComponent() const {
        const std::vector<Component*>& all = ComponentsOfType<T>();
        return all.empty() ? nullptr : static_cast<T*>(all.front());
    }
    // Every component of a type on active objects, in hierarchy order.
    template <class T> std::vector<T*> FindComponents() const {
        const std::vector<Component*>& all = ComponentsOfType<T>();
        std::vector<T*> found;
        found.reserve(all.size());
        for (Component* c : all)
            found.push_back(static_cast<T*>(c));
        return found;
    }

    // Called whenever what is active changes (objects made, destroyed, shown,
    // hidden, moved between parents, components added): look-ups by type are
    // answered from an index that this invalidates.
    void OnStructureChanged() { ++structureVersion_; }

    // Destroys the object and its subtree now (handles find nothing from this
    // moment; memory goes at the end of the frame) or after `delay` seconds of
    // game time.
    void Destroy(GameObject& object, double delay = 0.0);

    std::size_t RootCount() const { return roots_.size(); }
    GameObject& Root(std::size_t index) const { return *roots_[index]; }
    std::size_t ObjectCount() const { return index_.size(); }

    // Called by the owner of an object when it is deactivated in the hierarchy.
    void OnDeactivated(GameObject& object);

    // Frame phases, in the frame loop's order.
    void RunStarts();
    void FixedStep();
    void Update(float delta);
    void FlushDestroyed();

    // Visits active objects depth first (parents before children, siblings in
    // order) until the visitor returns true.
    template <class F> bool ForEachActiveUntil(F&& visit) const {
        for (const auto& root : roots_)
            if (VisitActive(*root, visit))
                return true;
        return false;
    }

private:
    friend class GameObject;
    template <class F> static bool VisitActive(GameObject& o, F& visit) {
        if (o.destroyed_ || !o.active_)
            return false;
        if (visit(o))
            return true;
        for (std::size_t i = 0; i < o.children_.size(); ++i)
            if (VisitActive(*o.children_[i], visit))
                return true;
        return false;
    }
    const std::vector<Component*>& ActiveComponents() const;
    template <class T> const std::vector<Component*>& ComponentsOfType() const {
        const std::vector<Component*>& active = ActiveComponents();
        auto [it, fresh] = byType_.try_emplace(std::type_index(typeid(T)));
        if (fresh || it->second.version != structureVersion_) {
            it->second.version = structureVersion_;
            it->second.components.clear();
            for (Component* c : active)
                if (dynamic_cast<T*>(c))
                    it->second.components.push_back(c);
        }
        return it->second.components;
    }
    void Unindex(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* parent);

    Services& services_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenRunner> tweens_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unordered_map<std::uint32_t, GameObject*> index_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    struct PendingDestroy {
        ObjectId id;
        double at;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    std::uint32_t nextId_ = 1;

    // The index of active components, rebuilt when the structure changed.
    std::uint64_t structureVersion_ = 1;
    mutable std::uint64_t activeVersion_ = 0;
    mutable std::vector<Component*> active_;
    struct TypeIndexEntry {
        std::uint64_t version = 0;
        std::vector<Component*> components;
    };
    mutable std::unordered_map<std::type_index, TypeIndexEntry> byType_;
};

template <class T> Ref<T> Scene::RefTo(T& target) const {
    if constexpr (std::is_same_v<T, GameObject>)
        return Ref<T>(this, target.Id(), &target);
    else
        return Ref<T>(this, target.Object().Id(), &target);
}

} // namespace bopple
