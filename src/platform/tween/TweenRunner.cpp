/*
 * Makes, advances and retires tweens, which are held by value in two lists. The public makers only
 * fill in a Tween and hand it to Add, which numbers and queues it; Begin reads its start from the
 * target, at once or when the delay has run out. Advance finds the target by id, adds the frame's
 * time, lets Apply write the new value and runs the completion callback. During that loop new
 * tweens go to added_ and stopped ones are only flagged, because callbacks may call back into the
 * runner. Sweep then drops the flagged ones and joins the lists.
 */
#include "platform/tween/TweenRunner.h"

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace bopple {

namespace {

// Relies on Axis listing X, Y, Z from 0, so that the result can subscript a glm vector.
int Index(Axis axis) {
    return static_cast<int>(axis);
}

// Begin reads through this and Apply writes through WritePosition with the same space; mixing the
// two would make an object under a moved parent jump when its tween starts.
glm::vec3 ReadPosition(const GameObject& o, Space space) {
    return space == Space::World ? o.Position() : o.LocalPosition();
}

void WritePosition(GameObject& o, Space space, const glm::vec3& p) {
    if (space == Space::World)
        o.SetPosition(p);
    else
        o.SetLocalPosition(p);
}

glm::vec3 ReadEuler(const GameObject& o, Space space) {
    return space == Space::World ? o.Euler() : o.LocalEuler();
}

void WriteEuler(GameObject& o, Space space, const glm::vec3& degrees) {
    if (space == Space::World)
        o.SetEuler(degrees);
    else
        o.SetLocalEuler(degrees);
}

// One stretch of the curve, from p1 at u = 0 to p2 at u = 1. p0 and p3 only shape it: the slope at
// p1 is (p2 - p0) / 2, and the next stretch has the same slope where they meet, so the path has no
// corners.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

// The point at `s` in [0, 1] of the way along the curve through `points`,
// with `lengths` the running straight-line length up to each point.
glm::vec3 PointOnPath(const std::vector<glm::vec3>& points, const std::vector<float>& lengths,
                      float s) {
    // Both lists need at least one entry, since back() is called before the size is tested; Begin
    // ensures it by putting the start first. A lone point, or points that all coincide, give the
    // last point and avoid a division by zero.
    const std::size_t n = points.size();
    const float total = lengths.back();
    if (n < 2 || total <= 0.0f)
        return points.back();
    // The clamp means an overshooting ease such as OutBack stops at the path's end instead of
    // running past it.
    const float distance = glm::clamp(s, 0.0f, 1.0f) * total;
    std::size_t i = 0;
    // Finds the stretch holding the distance, stopping at the last one so that i + 1 stays in
    // range. With lengths 0, 3, 4 and s = 0.875 the distance is 3.5, so i becomes 1 and u below is
    // (3.5 - 3) / 1 = 0.5.
    while (i + 2 < n && distance > lengths[i + 1])
        ++i;
    // Two equal neighbouring points give a span of 0; u is then 1, not 0 / 0.
    const float span = lengths[i + 1] - lengths[i];
    const float u = span > 0.0f ? glm::clamp((distance - lengths[i]) / span, 0.0f, 1.0f) : 1.0f;
    // Past either end the curve continues straight on.
    const glm::vec3 before = i > 0 ? points[i - 1] : 2.0f * points[0] - points[1];
    const glm::vec3 after = i + 2 < n ? points[i + 2] : 2.0f * points[i + 1] - points[i];
    return CatmullRom(before, points[i], points[i + 1], after, u);
}

// Stretches a value from [0, 1] to [-1, 1]: 0.25 becomes -0.5.
float SignedRandom(Random& random) {
    return random.Value() * 2.0f - 1.0f;
}

} // namespace

// Only a reference is kept, so the scene must outlive any use of the runner.
TweenRunner::TweenRunner(Scene& scene) : scene_(scene) {}

// Tweens still running are dropped here without their onComplete being called.
TweenRunner::~TweenRunner() = default;

// Keeps an exception from leaving Advance, which would skip the remaining tweens and leave
// advancing_ set, so that every later Advance would return at once.
template <class F> void TweenRunner::Guarded(Tween& tween, F&& call) {
    std::string what;
    try {
        call();
        return;
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
        what = "unknown exception";
    }
    // Looked up afresh by id, because the callback may have removed the target; the log then shows
    // "?" for its path.
    const GameObject* target = scene_.Find(tween.target);
    scene_.GetServices().log.Warn("tween on '" + (target ? target->Path() : std::string("?")) +
                                  "' failed: " + what);
    // For a failed onValue on the last frame this also keeps Advance from calling onComplete.
    tween.stopped = true;
}

TweenHandle TweenRunner::MoveTo(GameObject& target, glm::vec3 to, float seconds, Ease ease,
                                Space space, TweenOptions options) {
    Tween t;
    t.kind = Kind::Move;
    t.space = space;
    t.ease = ease;
    t.to = glm::vec4(to, 0.0f);
    return Add(target, std::move(t), seconds, std::move(options));
}

TweenHandle TweenRunner::MoveAxisTo(GameObject& target, Axis axis, float to, float seconds,
                                    Ease ease, Space space, TweenOptions options) {
    Tween t;
    t.kind = Kind::Move;
    t.space = space;
    t.axis = axis;
    t.ease = ease;
    // Only this component of `to` counts. The others stay 0, and Apply replaces them with the
    // target's current coordinates.
    t.to[Index(axis)] = to;
    return Add(target, std::move(t), seconds, std::move(options));
}

TweenHandle TweenRunner::MovePath(GameObject& target, std::vector<glm::vec3> points, float seconds,
                                  Ease ease, Space space, TweenOptions options) {
    Tween t;
    t.kind = Kind::Path;
    t.space = space;
    t.ease = ease;
    // With no points the path is just the start, so the object holds its place until the time is
    // up and onComplete still runs.
    t.path = std::move(points);
    return Add(target, std::move(t), seconds, std::move(options));
}

TweenHandle TweenRunner::RotateTo(GameObject& target, glm::vec3 euler, float seconds, Ease ease,
                                  Space space, TweenOptions options) {
    Tween t;
    t.kind = Kind::Rotate;
    t.space = space;
    t.ease = ease;
    t.to = glm::vec4(euler, 0.0f);
    return Add(target, std::move(t), seconds, std::move(options));
}

TweenHandle TweenRunner::RotateAxisTo(GameObject& target, Axis axis, float degrees, float seconds,
                                      Ease ease, Space space, TweenOptions options) {
    Tween t;
    t.kind = Kind::Rotate;
    t.space = space;
    t.axis = axis;
    t.ease = ease;
    // The other two angles are still 0 here; Begin fills them in from the target's reading.
    t.to[Index(axis)] = degrees;
    return Add(target, std::move(t), seconds, std::move(options));
}

TweenHandle TweenRunner::ScaleTo(GameObject& target, glm::vec3 to, float seconds, Ease ease,
                                 TweenOptions options) {
    Tween t;
    // The space keeps its default in both scale makers, so two scale tweens always agree on it
    // when ReplaceWaiting compares them.
    t.kind = Kind::Scale;
    t.ease = ease;
    t.to = glm::vec4(to, 0.0f);
    return Add(target, std::move(t), seconds, std::move(options));
}

TweenHandle TweenRunner::ScaleAxisTo(GameObject& target, Axis axis, float to, float seconds,
                                     Ease ease, TweenOptions options) {
    Tween t;
    t.kind = Kind::Scale;
    t.axis = axis;
    t.ease = ease;
    t.to[Index(axis)] = to;
    return Add(target, std::move(t), seconds, std::move(options));
}

TweenHandle TweenRunner::Shake(GameObject& target, ShakeProperty property, glm::vec3 amplitude,
                               float seconds, Space space, TweenOptions options) {
    Tween t;
    t.kind = Kind::Shake;
    t.shakeProperty = property;
    // Scale has no world form here, so the requested space is dropped. Scale shakes asked for in
    // different spaces therefore count as the same value in ReplaceWaiting.
    t.space = property == ShakeProperty::Scale ? Space::Local : space;
    t.amplitude = glm::abs(amplitude);
    return Add(target, std::move(t), seconds, std::move(options));
}

TweenHandle TweenRunner::Value(GameObject& owner, float from, float to, float seconds, Ease ease,
                               std::function<void(float)> onValue, TweenOptions options) {
    Tween t;
    t.kind = Kind::Value;
    t.ease = ease;
    t.from = glm::vec4(from, 0.0f, 0.0f, 0.0f);
    t.to = glm::vec4(to, 0.0f, 0.0f, 0.0f);
    // An empty callback is left empty and not wrapped: a wrapper would look callable to Apply and
    // throw when run. The tween still takes its time and completes.
    if (onValue)
        t.onValue = [report = std::move(onValue)](glm::vec4 v) {
            report(v.x);
        };
    return Add(owner, std::move(t), seconds, std::move(options));
}

TweenHandle TweenRunner::Value(GameObject& owner, glm::vec3 from, glm::vec3 to, float seconds,
                               Ease ease, std::function<void(glm::vec3)> onValue,
                               TweenOptions options) {
    Tween t;
    t.kind = Kind::Value;
    t.ease = ease;
    t.from = glm::vec4(from, 0.0f);
    t.to = glm::vec4(to, 0.0f);
    if (onValue)
        t.onValue = [report = std::move(onValue)](glm::vec4 v) {
            report(glm::vec3(v));
        };
    return Add(owner, std::move(t), seconds, std::move(options));
}

TweenHandle TweenRunner::Value(GameObject& owner, glm::vec4 from, glm::vec4 to, float seconds,
                               Ease ease, std::function<void(glm::vec4)> onValue,
                               TweenOptions options) {
    Tween t;
    t.kind = Kind::Value;
    t.ease = ease;
    t.from = from;
    t.to = to;
    t.onValue = std::move(onValue);
    return Add(owner, std::move(t), seconds, std::move(options));
}

TweenHandle TweenRunner::Add(GameObject& target, Tween tween, float seconds, TweenOptions options) {
    // A tween on an object already gone would only end unseen.
    if (target.IsDestroyed())
        return {};
    // Ids start at 1 and are not reused, so 0 can mean "no tween" and an old handle can't reach a
    // newer tween.
    tween.id = nextId_++;
    tween.target = target.Id();
    // Must be set before ReplaceWaiting compares it, and before Begin, which may clear `axis`.
    tween.askedAxis = tween.axis;
    if (!target.ActiveInHierarchy())
        ReplaceWaiting(tween);
    // Negative times count as 0. A tween of 0 seconds still waits for an Advance and lands in the
    // first one that reaches it.
    tween.duration = std::max(seconds, 0.0f);
    tween.delay = std::max(options.delay, 0.0f);
    tween.onComplete = std::move(options.onComplete);
    // Without a delay the start is read now, even on a hidden target, so later changes to the
    // target before the first frame don't move it.
    if (tween.delay <= 0.0f)
        Begin(tween, target);
    const TweenHandle handle{tween.id};
    (advancing_ ? added_ : tweens_).push_back(std::move(tween));
    return handle;
}

// Runs before the new tween is in either list, so it can't stop itself. It tests `advanced`, not
// `begun`, because a tween without delay has begun in Add though no frame has moved it. A tween
// that was already moving when its target was hidden is kept. X and Y moves differ in askedAxis,
// so both may wait.
void TweenRunner::ReplaceWaiting(const Tween& tween) {
    // A value tween reports to its own callback: no two drive the same value.
    if (tween.kind == Kind::Value)
        return;
    const bool shake = tween.kind == Kind::Shake;
    for (std::vector<Tween>* list : {&tweens_, &added_})
        for (Tween& t : *list)
            if (!t.stopped && !t.advanced && t.target == tween.target && t.kind == tween.kind &&
                t.space == tween.space && t.askedAxis == tween.askedAxis &&
                (!shake || t.shakeProperty == tween.shakeProperty))
                t.stopped = true;
}

void TweenRunner::Begin(Tween& tween, GameObject& target) {
    tween.begun = true;
    switch (tween.kind) {
    case Kind::Move: tween.from = glm::vec4(ReadPosition(target, tween.space), 0.0f); break;
    case Kind::Path: {
        // The start joins the given points, making path and pathLengths run in parallel. A start
        // at x = 0 with points at 3 and 4 gives lengths 0, 3, 4.
        tween.path.insert(tween.path.begin(), ReadPosition(target, tween.space));
        tween.pathLengths.assign(1, 0.0f);
        for (std::size_t i = 1; i < tween.path.size(); ++i)
            tween.pathLengths.push_back(tween.pathLengths.back() +
                                        glm::distance(tween.path[i - 1], tween.path[i]));
        break;
    }
    case Kind::Rotate: {
        const glm::vec3 start = ReadEuler(target, tween.space);
        tween.from = glm::vec4(start, 0.0f);
        // A one-angle turn holds the other two angles at this reading.
        if (tween.axis) {
            glm::vec3 end = start;
            // Turning Y to 90 from (10, 20, 30) gives an end of (10, 90, 30). With `axis` cleared,
            // Apply writes all three angles; askedAxis still tells ReplaceWaiting which one was
            // requested.
            end[Index(*tween.axis)] = tween.to[Index(*tween.axis)];
            tween.to = glm::vec4(end, 0.0f);
            tween.axis.reset();
        }
        break;
    }
    case Kind::Scale: tween.from = glm::vec4(target.LocalScale(), 0.0f); break;
    case Kind::Shake:
        // Taken in local terms even for a world shake, since the last frame restores the local
        // value.
        tween.startLocal = target.Local();
        switch (tween.shakeProperty) {
        case ShakeProperty::Position:
            tween.from = glm::vec4(ReadPosition(target, tween.space), 0.0f);
            break;
        case ShakeProperty::Rotation:
            tween.from = glm::vec4(ReadEuler(target, tween.space), 0.0f);
            break;
        case ShakeProperty::Scale: tween.from = glm::vec4(target.LocalScale(), 0.0f); break;
        }
        break;
    // The caller gave both ends, so nothing is read from the owner.
    case Kind::Value: break;
    }
}

void TweenRunner::Apply(Tween& tween, GameObject& target, bool finished) {
    // A zero duration counts as complete, avoiding a division by zero.
    const float fraction = tween.duration > 0.0f ? tween.elapsed / tween.duration : 1.0f;
    const float eased = ApplyEase(tween.ease, fraction);
    // The last frame takes `to` itself, because elapsed time has usually run past the duration.
    // Before that the mix is not clamped, so overshoot gets through: from 0 to 10 with an eased
    // 1.1 gives 11.
    const glm::vec4 value = finished ? tween.to : glm::mix(tween.from, tween.to, eased);
    const glm::vec3 value3(value);
    switch (tween.kind) {
    case Kind::Move: {
        glm::vec3 p = value3;
        // The other coordinates are read again each frame, so separate X and Y moves on one object
        // can run together without undoing each other.
        if (tween.axis) {
            p = ReadPosition(target, tween.space);
            p[Index(*tween.axis)] = value3[Index(*tween.axis)];
        }
        WritePosition(target, tween.space, p);
        break;
    }
    case Kind::Path:
        WritePosition(target, tween.space,
                      finished ? tween.path.back()
                               : PointOnPath(tween.path, tween.pathLengths, eased));
        break;
    case Kind::Rotate: WriteEuler(target, tween.space, value3); break;
    case Kind::Scale: {
        glm::vec3 s = value3;
        if (tween.axis) {
            s = target.LocalScale();
            s[Index(*tween.axis)] = value3[Index(*tween.axis)];
        }
        target.SetLocalScale(s);
        break;
    }
    case Kind::Shake: {
        if (finished) {
            // Put back the very placement it began from, not a sum that may
            // be a rounding away from it.
            if (tween.shakeProperty == ShakeProperty::Position)
                target.SetLocalPosition(tween.startLocal.position);
            else if (tween.shakeProperty == ShakeProperty::Rotation)
                target.SetLocalRotation(tween.startLocal.rotation);
            else
                target.SetLocalScale(tween.startLocal.scale);
            break;
        }
        // Drawn anew each frame, so the offsets jump about and don't follow a path.
        Random& random = scene_.GetServices().effectsRandom;
        // Fades with plain time, not the eased fraction. An amplitude of 4 allows offsets up to 3
        // either way after a quarter of the duration.
        const float fade = 1.0f - glm::clamp(fraction, 0.0f, 1.0f);
        glm::vec3 offset;
        for (int axis = 0; axis < 3; ++axis)
            offset[axis] = SignedRandom(random) * tween.amplitude[axis] * fade;
        // Offsets are added to the stored centre, not to the current value, so they don't build up
        // into a drift.
        const glm::vec3 centre(tween.from);
        if (tween.shakeProperty == ShakeProperty::Position)
            WritePosition(target, tween.space, centre + offset);
        else if (tween.shakeProperty == ShakeProperty::Rotation)
            WriteEuler(target, tween.space, centre + offset);
        else
            target.SetLocalScale(centre + offset);
        break;
    }
    case Kind::Value:
        // The callback may stop this very tween or throw; Advance checks the flag again
        // afterwards.
        if (tween.onValue)
            Guarded(tween, [&] { tween.onValue(value); });
        break;
    }
}

void TweenRunner::Advance(float delta) {
    // A callback that advances the tweens again would run them twice a frame.
    if (advancing_)
        return;
    advancing_ = true;
    // A negative delta would otherwise run tweens backwards and lengthen delays.
    delta = std::max(delta, 0.0f);
    // Nothing resizes `tweens_` in this loop: new tweens wait in `added_`,
    // stopped ones are only marked.
    for (Tween& tween : tweens_) {
        if (tween.stopped)
            continue;
        // The tween holds an id and not a pointer, so a target that has gone simply ends it,
        // without onComplete.
        GameObject* target = scene_.Find(tween.target);
        if (!target) {
            tween.stopped = true;
            continue;
        }
        // Skipped before any time is counted, so both the delay and the elapsed time stand still
        // while the target is hidden.
        if (!target->ActiveInHierarchy())
            continue;
        float time = delta;
        if (!tween.begun) {
            // The frame that ends the delay passes on what is left: with a delay of 0.2 and a
            // delta of 0.25, the tween begins and advances by 0.05. This keeps its timing
            // independent of the frame rate.
            if (tween.delay > time) {
                tween.delay -= time;
                continue;
            }
            time -= tween.delay;
            tween.delay = 0.0f;
            Begin(tween, *target);
        }
        tween.elapsed += time;
        // From now on ReplaceWaiting leaves this tween alone.
        tween.advanced = true;
        const bool finished = tween.elapsed >= tween.duration;
        Apply(tween, *target, finished);
        // The flag may have been set during Apply, by a failed onValue or by one that stopped its
        // own tween; neither counts as landing.
        if (finished && !tween.stopped) {
            // Already over when its callback runs: IsRunning says no.
            tween.stopped = true;
            if (tween.onComplete) {
                // Moved into a local, so whatever the callback captured is released right after
                // the call and not held until Sweep.
                const std::function<void()> done = std::move(tween.onComplete);
                Guarded(tween, done);
            }
        }
    }
    // Cleared before Sweep, after which new tweens go straight into tweens_ again.
    advancing_ = false;
    Sweep();
}

// May be called only outside the loop in Advance, as it moves and destroys elements. Both steps
// keep the order of creation, which makes the later of two rival tweens write last.
void TweenRunner::Sweep() {
    std::erase_if(tweens_, [](const Tween& t) { return t.stopped; });
    for (Tween& t : added_)
        if (!t.stopped)
            tweens_.push_back(std::move(t));
    added_.clear();
}

TweenRunner::Tween* TweenRunner::Find(TweenHandle handle) {
    // Adding const selects the overload that does the search. Casting it away again is allowed,
    // since this method is called on a non-const runner.
    return const_cast<Tween*>(std::as_const(*this).Find(handle));
}

const TweenRunner::Tween* TweenRunner::Find(TweenHandle handle) const {
    if (!handle)
        return nullptr;
    // Both lists are searched, so a tween started by a callback can be stopped in that same frame.
    // The pointer lasts only until a list next changes.
    for (const std::vector<Tween>* list : {&tweens_, &added_})
        for (const Tween& t : *list)
            if (t.id == handle.id)
                return &t;
    return nullptr;
}

// During Advance the tween is only flagged, since erasing would break the loop; IsRunning is false
// at once either way.
void TweenRunner::Stop(TweenHandle handle) {
    if (Tween* t = Find(handle))
        t->stopped = true;
    if (!advancing_)
        Sweep();
}

void TweenRunner::StopAll(ObjectId target) {
    for (std::vector<Tween>* list : {&tweens_, &added_})
        for (Tween& t : *list)
            if (t.target == target)
                t.stopped = true;
    // As in Stop, removal waits if a callback made this call.
    if (!advancing_)
        Sweep();
}

bool TweenRunner::IsRunning(TweenHandle handle) const {
    const Tween* t = Find(handle);
    // A flagged tween may still be in its list until Sweep, so being found is not enough.
    return t && !t->stopped;
}

// Includes tweens waiting out a delay or on a hidden target, and those started in the current
// Advance.
std::size_t TweenRunner::Count() const {
    std::size_t count = 0;
    for (const std::vector<Tween>* list : {&tweens_, &added_})
        count += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const Tween& t) { return !t.stopped; }));
    return count;
}

} // namespace bopple
