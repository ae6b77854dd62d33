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
        T* found = nullptr;
        ForEachActiveUntil([&](GameObject& o) { return (found = o.GetComponent<T>()) != nullptr; });
        return found;
    }
    template <class T> std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        ForEachActiveUntil([&](GameObject& o) {
            for (std::size_t i = 0; i < o.ComponentCount(); ++i)
                if (auto* t = dynamic_cast<T*>(&o.ComponentAt(i)))
                    found.push_back(t);
            return false;
        });
        return found;
    }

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
    std::vector<Component*> ActiveComponents() const;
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
};

template <class T> Ref<T> Scene::RefTo(T& target) const {
    if constexpr (std::is_same_v<T, GameObject>)
        return Ref<T>(this, target.Id(), &target);
    else
        return Ref<T>(this, target.Object().Id(), &target);
}

} // namespace bopple
