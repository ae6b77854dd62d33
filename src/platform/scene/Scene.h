#pragma once
// The scene: owns the root objects and, through them, every object and
// component; keeps an index by id so that handles never dangle; runs the
// components' hooks in the frame's phases.
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScenePath.h"
#include "platform/scene/Template.h"
#include "platform/time/RoutineScheduler.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
    // The first active object of that name, in hierarchy order. A miss is
    // said once in the log: the objects a program finds by name are there.
    GameObject* FindByName(ScenePath name) const;
    // The same for an object that may not be there (nullptr, and quiet).
    GameObject* FindByNameOrNull(ScenePath name) const;
    // The same by a name that is data (a script's, a test's), quiet.
    GameObject* FindByText(std::string_view name) const;
    // Says once in the log, per owner name and path, that a look-up of an
    // object that is always there found nothing. `owner` is empty for a
    // look-up by name in the whole scene.
    void ReportMissing(std::string_view owner, std::string_view path) const;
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
    // The same without a copy: valid until the scene next changes. Its
    // generation changes whenever the list may have.
    template <class T> struct ComponentList {
        const std::vector<Component*>* all;
        std::uint64_t generation;
        std::size_t size() const { return all->size(); }
        T* operator[](std::size_t i) const { return static_cast<T*>((*all)[i]); }
    };
    template <class T> ComponentList<T> ComponentsOf() const {
        const std::vector<Component*>& all = ComponentsOfType<T>();
        return {&all, lists_[TypeSlot<T>()].generation};
    }

    // Called whenever what is active in `subtree` changes (made, destroyed,
    // shown, hidden, moved between parents, components added): the lists by
    // type that its components are on are brought up to date when next asked.
    void OnStructureChanged(const GameObject& subtree);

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
    // Each type looked up by gets a slot, numbered in the order first asked
    // for; the first 64 are followed one by one, later ones are rebuilt on
    // any change.
    static constexpr std::size_t kTrackedSlots = 64;
    static std::size_t NextTypeSlot();
    template <class T> static std::size_t TypeSlot() {
        static const std::size_t slot = NextTypeSlot();
        return slot;
    }
    struct TypeList {
        bool (*matches)(const Component&) = nullptr;
        bool current = false;
        std::uint64_t builtAt = 0;
        std::uint64_t generation = 0;
        std::vector<Component*> components;
    };
    // Whether a component is of the slot's type: asked of the type once per
    // component, then remembered on it.
    bool Matches(const Component& c, std::size_t slot) const;
    // Marks the lists the component is on as out of date.
    void Touch(const Component& c);
    void OnAttached(const Component& c) {
        Touch(c);
        ++structureVersion_;
    }
    // Touches the subtree's components; whether it has any.
    bool TouchSubtree(const GameObject& subtree);
    // A component of a snapshot of the active ones taken at `version` is
    // still active: nothing changed since, or its object says so.
    bool StillActive(const Component& c, std::uint64_t version) const {
        return version == structureVersion_ || c.owner_->ActiveInHierarchy();
    }
    void RebuildList(TypeList& list, std::size_t slot) const;
    template <class T> const std::vector<Component*>& ComponentsOfType() const {
        const std::size_t slot = TypeSlot<T>();
        if (slot >= lists_.size())
            lists_.resize(slot + 1);
        TypeList& list = lists_[slot];
        if (!list.matches)
            list.matches = [](const Component& c) {
                return dynamic_cast<const T*>(&c) != nullptr;
            };
        if (!list.current || (slot >= kTrackedSlots && list.builtAt != structureVersion_))
            RebuildList(list, slot);
        return list.components;
    }
    void Unindex(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* parent);

    Services& services_;
    mutable std::unordered_set<std::string> reportedMissing_;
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

    // The active components in hierarchy order, rebuilt when a change touched
    // components; the lists by type are picked from it.
    std::uint64_t structureVersion_ = 1;
    mutable std::uint64_t activeVersion_ = 0;
    mutable std::vector<Component*> active_;
    // A deque: lists handed out stay where they are as slots are added.
    mutable std::deque<TypeList> lists_;
};

template <class T> Ref<T> Scene::RefTo(T& target) const {
    if constexpr (std::is_same_v<T, GameObject>)
        return Ref<T>(this, target.Id(), &target);
    else
        return Ref<T>(this, target.Object().Id(), &target);
}

} // namespace bopple
