#pragma once
// A behaviour or a piece of data attached to a scene object. The scene calls
// its hooks: Awake when it is added, Start once before its first frame (when
// its object is active), FixedStep every physics step, Update every frame,
// OnDestroy when its object is destroyed.
#include "platform/time/Routine.h"

#include <cstdint>
#include <string>

namespace bopple {

class GameObject;
class Scene;
struct Services;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Object() const { return *owner_; }
    Scene& GetScene() const;
    Services& GetServices() const;

    // Runs the routine at once up to its first wait. It ends by itself, when
    // stopped, or when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine, std::string name = "routine");
    void StopRoutine(RoutineHandle handle);

    virtual void Awake() {}
    virtual void Start() {}
    virtual void FixedStep() {}
    virtual void Update(float /*delta*/) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool started_ = false;
    // The scene's look-up slots this component has been tested against, and
    // those it is of.
    mutable std::uint64_t slotsKnown_ = 0;
    mutable std::uint64_t slotsMatched_ = 0;
};

} // namespace bopple
