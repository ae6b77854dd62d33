/*
 * Turns a checked definition into index tables once, then on each update advances clip time, looks
 * for a transition and writes one value per binding. bindings_ is shared by the states, and
 * tracks_ tells which track, if any, a state has on each binding. current_ and stateTime_ say what
 * plays; the other fade fields mean something only while fadeFrom_ is 0 or more. Writing goes
 * through Resolve, which finds the object again when needed and captures a binding's default
 * before the first write to it.
 */
#include "platform/animation/AnimationController.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"

#include <stdexcept>
#include <utility>

namespace bopple {

AnimationController::AnimationController(AnimatorDefinition definition)
    : definition_(std::move(definition)) {
    // Runs before any table is built, because the index lookups below are stored and later used
    // without a check for unknown names.
    const std::vector<std::string> problems = FindDefinitionProblems(definition_);
    if (!problems.empty()) {
        std::string message = "unusable animator definition:";
        for (const std::string& problem : problems)
            message += "\n  " + problem;
        throw std::invalid_argument(message);
    }
    for (const AnimatorTransition& transition : definition_.transitions) {
        // An any-state source is stored as -1, which matches no real state index, so
        // CheckTransitions can tell the two kinds apart by sign.
        transitionFrom_.push_back(
            transition.from == kAnyState ? -1 : definition_.FindState(transition.from));
        transitionTo_.push_back(definition_.FindState(transition.to));
    }
    // With no states defaultState_ stays -1, EnterState makes that the current state, and Update
    // then returns at once.
    if (!definition_.states.empty())
        defaultState_ =
            definition_.defaultState.empty() ? 0 : definition_.FindState(definition_.defaultState);
    for (const AnimatorParameter& parameter : definition_.parameters)
        parameters_.push_back(parameter.defaultValue);
    BuildBindings();
    EnterState(defaultState_);
}

// Gives each distinct pair of path and property one binding. If state 0 moves Jaw, and state 1
// moves Jaw and then scales Eye, the bindings are Jaw position and Eye scale, and the rows of
// tracks_ end as {0, -1} and {0, 1}.
void AnimationController::BuildBindings() {
    tracks_.assign(definition_.states.size(), {});
    for (std::size_t s = 0; s < definition_.states.size(); ++s) {
        const std::vector<AnimationTrack>& tracks = definition_.states[s].clip.tracks;
        for (std::size_t t = 0; t < tracks.size(); ++t) {
            std::size_t b = 0;
            while (b < bindings_.size() && (bindings_[b].path != tracks[t].path ||
                                            bindings_[b].property != tracks[t].property))
                ++b;
            if (b == bindings_.size()) {
                Binding binding;
                binding.path = tracks[t].path;
                binding.property = tracks[t].property;
                bindings_.push_back(binding);
                // Rows of all states grow together, earlier ones included, so that any state can
                // be indexed with any binding.
                for (auto& row : tracks_)
                    row.push_back(-1);
            }
            tracks_[s][b] = static_cast<int>(t);
        }
    }
}

// The insert succeeds only for a new key. Callers prefix it with "state:" or "parameter:", so an
// unknown state and an unknown parameter of the same name each get their warning.
void AnimationController::WarnOnce(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second)
        GetServices().log.Warn(text);
}

GameObject* AnimationController::Resolve(Binding& binding) {
    if (GameObject* target = GetScene().Find(binding.target))
        return target;
    // Not found yet, or destroyed since: look again by path, so that a new
    // object in the same place is animated too.
    GameObject* target = Object().FindChildByText(binding.path);
    if (!target)
        return nullptr;
    binding.target = target->Id();
    // The default is taken once per binding. An object that later replaces the first one gets the
    // first one's default, not the values it arrived with.
    if (!binding.captured)
        Capture(binding, *target);
    return target;
}

void AnimationController::Capture(Binding& binding, const GameObject& target) {
    binding.captured = true;
    switch (binding.property) {
    case AnimatedProperty::LocalPosition: binding.defaultValue = target.LocalPosition(); break;
    case AnimatedProperty::LocalEuler:
        binding.defaultValue = target.LocalEuler();
        binding.defaultRotation = target.LocalRotation();
        break;
    case AnimatedProperty::LocalScale: binding.defaultValue = target.LocalScale(); break;
    case AnimatedProperty::Visibility:
        // Visibility is held as 1 or 0 in a vector so that it shares the path of the other
        // properties; WriteValue turns it back with a threshold of 0.5 on x.
        binding.defaultValue = glm::vec3(target.ActiveSelf() ? 1.0f : 0.0f);
        break;
    }
}

// Captures defaults before the first pose is written. A target missing here is only warned about:
// WritePose keeps trying to resolve it.
void AnimationController::Start() {
    for (Binding& binding : bindings_) {
        if (Resolve(binding) || binding.warnedMissing)
            continue;
        binding.warnedMissing = true;
        GetServices().log.Warn("animation on '" + Object().Path() + "' finds no child '" +
                               binding.path + "'");
    }
}

// Also drops a running fade, so Take must set up its own fade after this call.
void AnimationController::EnterState(int state) {
    current_ = state;
    stateTime_ = 0.0f;
    fadeFrom_ = -1;
}

const std::string& AnimationController::CurrentStateName() const {
    static const std::string kNone;
    return current_ >= 0 ? definition_.states[static_cast<std::size_t>(current_)].name : kNone;
}

void AnimationController::Play(std::string_view state) {
    const int index = definition_.FindState(state);
    if (index < 0) {
        WarnOnce("state:" + std::string(state), "animation on '" + Object().Path() +
                                                    "' has no state '" + std::string(state) + "'");
        return;
    }
    // Naming the state that already plays restarts it from time 0.
    EnterState(index);
}

void AnimationController::SetBool(std::string_view name, bool value) {
    const int index = definition_.FindParameter(name);
    if (index < 0) {
        WarnOnce("parameter:" + std::string(name), "animation on '" + Object().Path() +
                                                       "' has no parameter '" + std::string(name) +
                                                       "'");
        return;
    }
    parameters_[static_cast<std::size_t>(index)] = value;
}

bool AnimationController::GetBool(std::string_view name) const {
    const int index = definition_.FindParameter(name);
    return index >= 0 && parameters_[static_cast<std::size_t>(index)];
}

// Writes the defaults straight to the targets instead of waiting for a frame; the next Update then
// poses the default state over them.
void AnimationController::Rebind() {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        parameters_[i] = definition_.parameters[i].defaultValue;
    EnterState(defaultState_);
    for (Binding& binding : bindings_)
        if (GameObject* target = Resolve(binding))
            WriteDefault(binding, *target);
}

// Needs a valid current_ when there is an exit time. stateTime_ is in clip seconds, so a clip of
// length 2 at speed 0.5 lets the transition go after 4 seconds of game time. An empty condition
// list holds.
bool AnimationController::CanTake(const AnimatorTransition& transition) const {
    if (transition.hasExitTime) {
        const AnimatorState& source = definition_.states[static_cast<std::size_t>(current_)];
        if (stateTime_ < source.clip.length)
            return false;
    }
    for (const AnimatorCondition& condition : transition.conditions)
        if (GetBool(condition.parameter) != condition.value)
            return false;
    return true;
}

void AnimationController::Take(const AnimatorTransition& transition) {
    // Saved first, since EnterState overwrites both. The old state's clip goes on from this time
    // during the fade.
    const int from = current_;
    const float fromTime = stateTime_;
    EnterState(definition_.FindState(transition.to));
    if (transition.duration > 0.0f) {
        fadeFrom_ = from;
        fadeFromTime_ = fromTime;
        fadeElapsed_ = 0.0f;
        fadeDuration_ = transition.duration;
    }
}

// Takes at most one transition per call. Skipping any-state transitions into the current state
// keeps a parameter that stays true from restarting that state every frame.
void AnimationController::CheckTransitions() {
    const std::vector<AnimatorTransition>& transitions = definition_.transitions;
    for (std::size_t i = 0; i < transitions.size(); ++i)
        if (transitionFrom_[i] < 0 && transitionTo_[i] != current_ && CanTake(transitions[i])) {
            Take(transitions[i]);
            return;
        }
    for (std::size_t i = 0; i < transitions.size(); ++i)
        if (transitionFrom_[i] == current_ && CanTake(transitions[i])) {
            Take(transitions[i]);
            return;
        }
}

void AnimationController::Update(float delta) {
    if (current_ < 0)
        return;
    stateTime_ += delta * definition_.states[static_cast<std::size_t>(current_)].speed;
    // The fade runs on game seconds while the source clip runs at its own speed, so speeds don't
    // change how long a fade lasts. A fade that ends here leaves room for a new transition in the
    // same frame.
    if (fadeFrom_ >= 0) {
        fadeElapsed_ += delta;
        fadeFromTime_ += delta * definition_.states[static_cast<std::size_t>(fadeFrom_)].speed;
        if (fadeElapsed_ >= fadeDuration_)
            fadeFrom_ = -1;
    }
    // No new transition starts while one is fading.
    if (fadeFrom_ < 0)
        CheckTransitions();
    WritePose();
}

glm::vec3 AnimationController::StateValue(int state, float elapsed, std::size_t binding) const {
    const auto s = static_cast<std::size_t>(state);
    const int track = tracks_[s][binding];
    // The default stands in for a missing track, which lets a fade blend towards or away from rest
    // when only one of the two states animates the binding.
    if (track < 0)
        return bindings_[binding].defaultValue;
    const AnimationClip& clip = definition_.states[s].clip;
    return clip.tracks[static_cast<std::size_t>(track)].Sample(clip.ClipTime(elapsed));
}

namespace {

void WriteValue(GameObject& target, AnimatedProperty property, const glm::vec3& value) {
    switch (property) {
    case AnimatedProperty::LocalPosition: target.SetLocalPosition(value); break;
    case AnimatedProperty::LocalEuler: target.SetLocalEuler(value); break;
    case AnimatedProperty::LocalScale: target.SetLocalScale(value); break;
    case AnimatedProperty::Visibility: target.SetActive(value.x > 0.5f); break;
    }
}

} // namespace

// Puts back the captured quaternion rather than going through Euler angles, so the rest rotation
// is exactly the one found.
void AnimationController::WriteDefault(const Binding& binding, GameObject& target) {
    if (binding.property == AnimatedProperty::LocalEuler)
        target.SetLocalRotation(binding.defaultRotation);
    else
        WriteValue(target, binding.property, binding.defaultValue);
}

void AnimationController::WritePose() {
    const auto current = static_cast<std::size_t>(current_);
    const bool fading = fadeFrom_ >= 0;
    // The division is sound because Take sets fadeFrom_ only for a duration above 0. In the frame
    // a fade starts this is 0, so the source pose still shows.
    const float fade = fading ? fadeElapsed_ / fadeDuration_ : 1.0f;
    for (std::size_t b = 0; b < bindings_.size(); ++b) {
        Binding& binding = bindings_[b];
        GameObject* target = Resolve(binding);
        if (!target)
            continue;
        const bool animated = tracks_[current][b] >= 0;
        const bool fromAnimated = fading && tracks_[static_cast<std::size_t>(fadeFrom_)][b] >= 0;
        if (!animated && !fromAnimated) {
            WriteDefault(binding, *target);
            continue;
        }
        glm::vec3 value = StateValue(current_, stateTime_, b);
        // Visibility follows the new state at once; the rest blends.
        if (fading && binding.property != AnimatedProperty::Visibility)
            value = glm::mix(StateValue(fadeFrom_, fadeFromTime_, b), value, fade);
        WriteValue(*target, binding.property, value);
    }
}

} // namespace bopple
