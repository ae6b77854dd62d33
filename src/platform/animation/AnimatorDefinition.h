#pragma once
// What an animation controller plays: named states (each a clip played at a
// speed), transitions between them that follow boolean parameters, and the
// state it starts in. A plain value: content builds one and gives a copy to
// every head that uses it.
#include "platform/animation/AnimationClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace bopple {

// The `from` of a transition that may leave any state.
inline constexpr std::string_view kAnyState = "*";

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    // Clip seconds per second of game time; 0 holds the pose.
    float speed = 1.0f;
};

// Holds when the parameter has the value.
struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    // The source state's name, or kAnyState. A transition from any state never
    // leads into the state it comes from.
    std::string from;
    std::string to;
    // All must hold.
    std::vector<AnimatorCondition> conditions;
    // Waits until the source state's clip has played to its end once.
    bool hasExitTime = false;
    // Seconds of cross-fade from the source pose to the new one; 0 cuts.
    float duration = 0.0f;
};

struct AnimatorParameter {
    std::string name;
    bool defaultValue = false;
};

struct AnimatorDefinition {
    std::vector<AnimatorState> states;
    // Checked in order, those from any state first; the first that can be
    // taken is.
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorParameter> parameters;
    // Empty: the first state.
    std::string defaultState;

    // The index of the state or parameter of that name, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
};

// What makes the definition unusable, one line each (unknown state or
// parameter names, keys out of time order, negative lengths, speeds or
// durations, two tracks of one clip on the same property); empty when sound.
std::vector<std::string> FindDefinitionProblems(const AnimatorDefinition& definition);

} // namespace bopple
