#pragma once
// Plays the states of an animator definition on its object and the object's
// children, and holds the definition's boolean parameters. The game jumps to a
// state with Play, sets parameters with SetBool (transitions follow them), and
// puts everything back as it was with Rebind.
//
// Every property that some clip of the definition animates is written every
// frame: by the current state's clip when it has a track on it, otherwise with
// the value the property had when the controller first found its object (its
// default). So leaving a state that puffed the cheeks returns them to rest.
// Targets are found by path and may come and go: a missing one is skipped.
#include "platform/animation/AnimatorDefinition.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectId.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bopple {

class AnimationController : public Component {
public:
    // Throws std::invalid_argument, naming every problem, when the definition
    // is unusable (see FindDefinitionProblems).
    explicit AnimationController(AnimatorDefinition definition);

    const AnimatorDefinition& Definition() const { return definition_; }

    // Jumps to the state, at its start, with no cross-fade. An unknown name is
    // ignored, with one warning per name.
    void Play(std::string_view state);
    // An unknown name is ignored, with one warning per name.
    void SetBool(std::string_view name, bool value);
    // False for an unknown name.
    bool GetBool(std::string_view name) const;

    // Empty when the definition has no states.
    const std::string& CurrentStateName() const;
    // Clip seconds the current state has played (not wrapped by looping).
    float CurrentStateTime() const { return stateTime_; }
    bool IsInTransition() const { return fadeFrom_ >= 0; }

    // Parameters back to their defaults, the default state at its start, and
    // every animated property of every clip back to its default, at once.
    void Rebind();

    // Finds the targets and keeps their defaults.
    void Start() override;
    // Advances the current state, takes a transition if one is due, and
    // writes the pose.
    void Update(float delta) override;

private:
    // One animated property of one target, shared by every clip that
    // animates it.
    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        ObjectId target;
        bool captured = false;
        bool warnedMissing = false;
        glm::vec3 defaultValue{0.0f};
        // Rotation defaults are also kept exactly, as found.
        glm::quat defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void BuildBindings();
    GameObject* Resolve(Binding& binding);
    void Capture(Binding& binding, const GameObject& target);
    void WarnOnce(const std::string& key, const std::string& text);

    void EnterState(int state);
    void CheckTransitions();
    bool CanTake(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);

    // The value the state gives a binding `elapsed` clip seconds into it.
    glm::vec3 StateValue(int state, float elapsed, std::size_t binding) const;
    void WritePose();
    void WriteDefault(const Binding& binding, GameObject& target);

    AnimatorDefinition definition_;
    std::vector<Binding> bindings_;
    // For each state, for each binding, the index of the state's track on it, or -1.
    std::vector<std::vector<int>> tracks_;
    // The states each transition leaves (-1: any) and enters.
    std::vector<int> transitionFrom_;
    std::vector<int> transitionTo_;
    int defaultState_ = -1;

    std::vector<bool> parameters_;
    int current_ = -1;
    float stateTime_ = 0.0f;
    // The state being faded out of, or -1.
    int fadeFrom_ = -1;
    float fadeFromTime_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;

    std::set<std::string, std::less<>> warned_;
};

} // namespace bopple
