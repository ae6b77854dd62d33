#pragma once
// The scene's tweens: moves, paths, rotations, scales, shakes and plain
// values, each belonging to a target object. A tween reads its start from the
// target when it begins (when it is made, or when its delay is over), advances
// by game time once a frame and only while its target is active in the
// hierarchy, and lands exactly on its end value. Tweens of one target run side
// by side; when two drive the same value, the one made later wins each frame.
// A tween made on a hidden object waits for it to be shown; it replaces any
// tween of the same value still waiting there unstarted, so that tweens made
// on an object that stays hidden never pile up.
//
//     scene.Tweens().MoveTo(popup, {0, 0, 0}, 0.4f, Ease::OutBack, Space::Local,
//                           {.delay = 0.2f, .onComplete = [&] { ShowButtons(); }});
#include "platform/scene/ObjectId.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Easing.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace bopple {

class GameObject;
class Scene;

struct TweenHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

// World: the values the scene shows (Position, Euler). Local: relative to the
// parent (LocalPosition, LocalEuler). Scale is always local.
enum class Space { World, Local };
enum class Axis { X, Y, Z };
enum class ShakeProperty { Position, Rotation, Scale };

struct TweenOptions {
    // Seconds of game time (counted while the target is active) before the
    // tween begins and reads its start.
    float delay = 0.0f;
    // Called once when the tween lands; not when it is stopped.
    std::function<void()> onComplete;
};

class TweenRunner {
public:
    explicit TweenRunner(Scene& scene);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Position to `to`.
    TweenHandle MoveTo(GameObject& target, glm::vec3 to, float seconds, Ease ease = Ease::Linear,
                       Space space = Space::World, TweenOptions options = {});
    // One coordinate of the position; the others stay whatever they are each frame.
    TweenHandle MoveAxisTo(GameObject& target, Axis axis, float to, float seconds,
                           Ease ease = Ease::Linear, Space space = Space::World,
                           TweenOptions options = {});
    // Along a smooth curve (Catmull-Rom) from the current position through
    // each point, ending on the last. The eased time is spread over the
    // stretches between points by their straight-line lengths.
    TweenHandle MovePath(GameObject& target, std::vector<glm::vec3> points, float seconds,
                         Ease ease = Ease::Linear, Space space = Space::World,
                         TweenOptions options = {});

    // Euler angles in degrees, interpolated as plain numbers from the current
    // reading (each in [0, 360)): a target of 1440 spins four whole turns.
    TweenHandle RotateTo(GameObject& target, glm::vec3 euler, float seconds,
                         Ease ease = Ease::Linear, Space space = Space::World,
                         TweenOptions options = {});
    // One angle; the other two stay at their reading when the tween begins.
    TweenHandle RotateAxisTo(GameObject& target, Axis axis, float degrees, float seconds,
                             Ease ease = Ease::Linear, Space space = Space::World,
                             TweenOptions options = {});

    // Local scale.
    TweenHandle ScaleTo(GameObject& target, glm::vec3 to, float seconds, Ease ease = Ease::Linear,
                        TweenOptions options = {});
    TweenHandle ScaleAxisTo(GameObject& target, Axis axis, float to, float seconds,
                            Ease ease = Ease::Linear, TweenOptions options = {});

    // Random offsets of up to `amplitude` per axis (metres, degrees or scale
    // units), fading to nothing over the duration, about where the value was
    // when the shake began; at the end the local placement it began from is
    // put back exactly. A scale shake is always local.
    TweenHandle Shake(GameObject& target, ShakeProperty property, glm::vec3 amplitude,
                      float seconds, Space space = Space::World, TweenOptions options = {});

    // A value from `from` to `to`, reported to `onValue` every frame it
    // advances, `to` itself last. It belongs to `owner`: it waits while the
    // owner is hidden and ends with it.
    TweenHandle Value(GameObject& owner, float from, float to, float seconds, Ease ease,
                      std::function<void(float)> onValue, TweenOptions options = {});
    TweenHandle Value(GameObject& owner, glm::vec3 from, glm::vec3 to, float seconds, Ease ease,
                      std::function<void(glm::vec3)> onValue, TweenOptions options = {});
    // Also for colours with alpha.
    TweenHandle Value(GameObject& owner, glm::vec4 from, glm::vec4 to, float seconds, Ease ease,
                      std::function<void(glm::vec4)> onValue, TweenOptions options = {});

    // Stops one tween where it is. Harmless for a finished or stopped tween.
    void Stop(TweenHandle handle);
    // Stops every tween of the target where it is (nothing snaps to its end).
    void StopAll(ObjectId target);
    bool IsRunning(TweenHandle handle) const;
    // Tweens not yet finished or stopped.
    std::size_t Count() const;

    // Called once a frame by the frame loop. Callbacks may start and stop
    // tweens; tweens started meanwhile advance from the next frame.
    void Advance(float delta);

private:
    enum class Kind { Move, Path, Rotate, Scale, Shake, Value };

    struct Tween {
        unsigned long long id = 0;
        ObjectId target;
        Kind kind = Kind::Value;
        Space space = Space::World;
        std::optional<Axis> axis;
        // The one axis asked for (a one-angle turn forgets it when it begins).
        std::optional<Axis> askedAxis;
        ShakeProperty shakeProperty = ShakeProperty::Position;
        Ease ease = Ease::Linear;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        bool begun = false;
        bool advanced = false; // has run in a frame
        bool stopped = false;
        // Move, Rotate, Scale, Value (vectors of three use xyz); Shake keeps
        // its centre in `from`.
        glm::vec4 from{0.0f};
        glm::vec4 to{0.0f};
        // Path: the start, then the given points; the running straight-line
        // length up to each of them.
        std::vector<glm::vec3> path;
        std::vector<float> pathLengths;
        glm::vec3 amplitude{0.0f};
        // Shake: the local placement it puts back at the end.
        Transform startLocal;
        std::function<void(glm::vec4)> onValue;
        std::function<void()> onComplete;
    };

    TweenHandle Add(GameObject& target, Tween tween, float seconds, TweenOptions options);
    // Stops the tweens waiting unstarted on a hidden target that `tween` drives the same value as.
    void ReplaceWaiting(const Tween& tween);
    void Begin(Tween& tween, GameObject& target);
    void Apply(Tween& tween, GameObject& target, bool finished);
    // Runs a callback of the game; a failure is logged and ends that tween.
    template <class F> void Guarded(Tween& tween, F&& call);
    void Sweep();
    Tween* Find(TweenHandle handle);
    const Tween* Find(TweenHandle handle) const;

    Scene& scene_;
    std::vector<Tween> tweens_;
    // Started during Advance; joins `tweens_` when it ends.
    std::vector<Tween> added_;
    unsigned long long nextId_ = 1;
    bool advancing_ = false;
};

} // namespace bopple
