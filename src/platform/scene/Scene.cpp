/*
 * Runs the life of objects from creation through the frame phases to the release of their memory.
 * Structural changes only mark lists stale and raise structureVersion_; the lists are rebuilt from
 * the tree when next asked for. Each phase walks its own copy of the active components, so hooks
 * may add, hide or destroy objects meanwhile. Destroyed objects wait in graveyard_ until
 * FlushDestroyed, which keeps the pointers in those copies valid.
 */
#include "platform/scene/Scene.h"

#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <atomic>

namespace bopple {

GameObject* FindInScene(const Scene* scene, ObjectId id) {
    return scene->Find(id);
}

Scene::Scene(Services& services)
    : services_(services), routines_(services.clock, services.log),
      tweens_(std::make_unique<TweenRunner>(*this)) {}

Scene::~Scene() {
    // Routines first: their frames may refer to components.
    routines_.StopAll();
    tweens_.reset();
    // Frees the trees directly, without MarkDestroyed, so OnDestroy is not called for objects
    // still alive here.
    roots_.clear();
    graveyard_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // Ids count up from 1, which leaves 0 to mean no object. The new object has no components yet,
    // so no list goes stale until Attach.
    auto object = std::make_unique<GameObject>(*this, ObjectId{nextId_++}, std::move(name));
    GameObject& ref = *object;
    index_[ref.Id().value] = &ref;
    ref.parent_ = parent;
    SiblingsOf(parent).push_back(std::move(object));
    return ref;
}

GameObject& Scene::Instantiate(const Template& tmpl, GameObject* parent) {
    GameObject& root = CreateObject(tmpl.name, parent);
    // The root is already in the tree and the index here, so components that build attaches get
    // their Awake at once.
    if (tmpl.build)
        tmpl.build(root);
    return root;
}

GameObject* Scene::Find(ObjectId id) const {
    auto it = index_.find(id.value);
    return it == index_.end() ? nullptr : it->second;
}

GameObject* Scene::FindByText(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachActiveUntil([&](GameObject& o) {
        if (o.Name() != name)
            return false;
        found = &o;
        return true;
    });
    return found;
}

GameObject* Scene::FindByName(ScenePath name) const {
    GameObject* found = FindByText(name.Text());
    if (!found)
        ReportMissing({}, name.Text());
    return found;
}

GameObject* Scene::FindByNameOrNull(ScenePath name) const {
    return FindByText(name.Text());
}

void Scene::ReportMissing(std::string_view owner, std::string_view path) const {
    // The line break keeps owner and path apart in the key: without it, "ab" with "c" and "a" with
    // "bc" would count as one miss.
    std::string key = std::string(owner) + '\n' + std::string(path);
    if (!reportedMissing_.insert(std::move(key)).second)
        return;
    if (owner.empty())
        services_.log.Warn("scene: no active object named \"" + std::string(path) + "\"");
    else
        services_.log.Warn("scene: no object at \"" + std::string(path) + "\" below \"" +
                           std::string(owner) + "\"");
}

GameObject* Scene::FindPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Roots may share a name, so a miss below one goes on to the next: "Canvas/StartButton" tries
    // each living root "Canvas" in turn.
    for (const auto& root : roots_) {
        if (root->destroyed_ || root->Name() != first)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (GameObject* found = root->FindChildByText(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject* parent) {
    return parent ? parent->children_ : roots_;
}

void Scene::Destroy(GameObject& object, double delay) {
    if (object.destroyed_)
        return;
    if (delay > 0.0) {
        // Keeps the id, not a pointer: if the object is destroyed before its time, the id simply
        // finds nothing.
        pendingDestroys_.push_back({object.Id(), services_.clock.Now() + delay});
        return;
    }
    object.MarkDestroyed();
    // The whole subtree moves along with its owner. A running phase may still read these
    // components in StillActive, so they are not freed yet.
    if (std::unique_ptr<GameObject> owned = object.Detach())
        graveyard_.push_back(std::move(owned));
}

void Scene::Unindex(GameObject& object) {
    // Its children are unindexed one by one.
    for (const auto& c : object.components_)
        Touch(*c);
    // An object without components is on no list, so its removal leaves the version alone.
    if (!object.components_.empty())
        ++structureVersion_;
    routines_.StopOwnedBy(object.Id());
    tweens_->StopAll(object.Id());
    index_.erase(object.Id().value);
}

void Scene::OnDeactivated(GameObject& object) {
    routines_.StopOwnedBy(object.Id());
    // Children switched off by their own flag were not active before, so nothing changes for them
    // or below them.
    for (auto& child : object.children_)
        if (child->active_ && !child->destroyed_)
            OnDeactivated(*child);
}

// The counter is shared by all scenes, so a type has the same slot in each. A scene may thus have
// unused slots with no matches function, which Touch checks for.
std::size_t Scene::NextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

bool Scene::Matches(const Component& c, std::size_t slot) const {
    if (slot >= kTrackedSlots)
        return lists_[slot].matches(c);
    // One bit per slot, such as 8 for slot 3. A 64-bit mask has no room for slot 64 and up, so
    // those ask the type every time.
    const std::uint64_t bit = std::uint64_t{1} << slot;
    if (!(c.slotsKnown_ & bit)) {
        c.slotsKnown_ |= bit;
        if (lists_[slot].matches(c))
            c.slotsMatched_ |= bit;
    }
    return (c.slotsMatched_ & bit) != 0;
}

void Scene::Touch(const Component& c) {
    // Later slots need no mark here: ComponentsOfType compares their builtAt with
    // structureVersion_ instead.
    const std::size_t tracked = std::min(lists_.size(), kTrackedSlots);
    for (std::size_t slot = 0; slot < tracked; ++slot) {
        TypeList& list = lists_[slot];
        if (list.current && list.matches && Matches(c, slot))
            list.current = false;
    }
}

bool Scene::TouchSubtree(const GameObject& subtree) {
    bool any = false;
    for (const auto& c : subtree.components_) {
        Touch(*c);
        any = true;
    }
    // The recursive call stands before "|| any" on purpose: the other way round, the first hit
    // would skip the remaining children and leave their lists marked as current.
    for (const auto& child : subtree.children_)
        if (!child->destroyed_)
            any = TouchSubtree(*child) || any;
    return any;
}

void Scene::OnStructureChanged(const GameObject& subtree) {
    if (TouchSubtree(subtree))
        ++structureVersion_;
}

void Scene::RebuildList(TypeList& list, std::size_t slot) const {
    const std::vector<Component*>& active = ActiveComponents();
    list.components.clear();
    for (Component* c : active)
        if (Matches(*c, slot))
            list.components.push_back(c);
    list.current = true;
    list.builtAt = structureVersion_;
    ++list.generation;
}

const std::vector<Component*>& Scene::ActiveComponents() const {
    // The versions start at 0 and 1, so the first call always builds. The returned vector is
    // refilled by later rebuilds, hence the copies in the phases.
    if (activeVersion_ != structureVersion_) {
        activeVersion_ = structureVersion_;
        active_.clear();
        ForEachActiveUntil([&](GameObject& o) {
            for (auto& c : o.components_)
                active_.push_back(c.get());
            return false;
        });
    }
    return active_;
}

void Scene::RunStarts() {
    // Components added while starting wait for the next frame's starts.
    const std::vector<Component*> now = ActiveComponents();
    const std::uint64_t version = structureVersion_;
    for (Component* c : now) {
        // An object that is inactive now keeps started_ false, so its components get their Start
        // in a later frame in which it is active.
        if (c->started_ || !StillActive(*c, version))
            continue;
        c->started_ = true;
        c->Start();
    }
}

void Scene::FixedStep() {
    // Copied because a hook may cause a rebuild of active_ during the loop. Components that have
    // not had their Start are passed over.
    const std::vector<Component*> now = ActiveComponents();
    const std::uint64_t version = structureVersion_;
    for (Component* c : now)
        if (c->started_ && StillActive(*c, version))
            c->FixedStep();
}

void Scene::Update(float delta) {
    const std::vector<Component*> now = ActiveComponents();
    const std::uint64_t version = structureVersion_;
    for (Component* c : now)
        if (c->started_ && StillActive(*c, version))
            c->Update(delta);
}

void Scene::FlushDestroyed() {
    const double now = services_.clock.Now();
    std::vector<ObjectId> due;
    // Due ids are gathered first because Destroy runs OnDestroy hooks, which may queue further
    // delayed destroys in this same vector. The margin absorbs rounding: a time of 2.0 is due at
    // 1.9999995.
    std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
        if (p.at > now + 1e-6)
            return false;
        due.push_back(p.id);
        return true;
    });
    // An id queued twice is destroyed once, as the second Find gives nullptr.
    for (ObjectId id : due)
        if (GameObject* o = Find(id))
            Destroy(*o);
    // Comes last so that the objects destroyed just above are freed in this same call.
    graveyard_.clear();
}

} // namespace bopple
