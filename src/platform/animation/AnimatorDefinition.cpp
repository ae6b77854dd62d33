/*
 * Looks up states and parameters by name and checks a whole definition for mistakes.
 * FindDefinitionProblems gathers messages instead of stopping at the first, so several mistakes
 * can be seen in one go. States are checked first, then parameters, transitions and the default
 * state, all adding to one list. Nothing is changed or thrown for a bad definition; the caller
 * decides what a non-empty list means.
 */
#include "platform/animation/AnimatorDefinition.h"

#include <set>
#include <utility>

namespace bopple {

// The first match wins, so a second state of the same name could not be reached by name;
// FindDefinitionProblems reports such twins.
int AnimatorDefinition::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorDefinition::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

namespace {

void CheckState(const AnimatorState& state, std::vector<std::string>& problems) {
    const std::string where = "animation state '" + state.name + "'";
    if (state.speed < 0.0f)
        problems.push_back(where + " has a negative speed");
    if (state.clip.length < 0.0f)
        problems.push_back(where + " has a clip of negative length");
    std::set<std::pair<std::string, AnimatedProperty>> seen;
    for (const AnimationTrack& track : state.clip.tracks) {
        const std::string trackName = where + ", track '" + track.path + "'";
        if (!seen.insert({track.path, track.property}).second)
            problems.push_back(trackName + " animates the same property twice");
        // Starting at 1 covers tracks with no key or just one. Equal times pass: 0, 1, 1, 2 is
        // accepted and 0, 2, 1 is not. The break keeps it to one message a track.
        for (std::size_t k = 1; k < track.keys.size(); ++k)
            if (track.keys[k].time < track.keys[k - 1].time) {
                problems.push_back(trackName + " has keys out of time order");
                break;
            }
    }
}

void CheckTransition(const AnimatorDefinition& definition, const AnimatorTransition& transition,
                     std::vector<std::string>& problems) {
    const std::string where =
        "animation transition '" + transition.from + "' -> '" + transition.to + "'";
    // kAnyState is accepted as a source only; as a target it is looked up like any other name.
    if (transition.from != kAnyState && definition.FindState(transition.from) < 0)
        problems.push_back(where + " starts from an unknown state");
    if (definition.FindState(transition.to) < 0)
        problems.push_back(where + " leads to an unknown state");
    if (transition.duration < 0.0f)
        problems.push_back(where + " has a negative duration");
    for (const AnimatorCondition& condition : transition.conditions)
        if (definition.FindParameter(condition.parameter) < 0)
            problems.push_back(where + " tests an unknown parameter '" + condition.parameter + "'");
}

} // namespace

std::vector<std::string> FindDefinitionProblems(const AnimatorDefinition& definition) {
    std::vector<std::string> problems;
    std::set<std::string> names;
    for (const AnimatorState& state : definition.states) {
        if (!names.insert(state.name).second)
            problems.push_back("animation state '" + state.name + "' is defined twice");
        CheckState(state, problems);
    }
    std::set<std::string> parameters;
    for (const AnimatorParameter& parameter : definition.parameters)
        if (!parameters.insert(parameter.name).second)
            problems.push_back("animation parameter '" + parameter.name + "' is defined twice");
    for (const AnimatorTransition& transition : definition.transitions)
        CheckTransition(definition, transition, problems);
    // An empty name is left alone, as the controller then starts in state 0, or in none when there
    // are no states.
    if (!definition.defaultState.empty() && definition.FindState(definition.defaultState) < 0)
        problems.push_back("animation default state '" + definition.defaultState +
                           "' is not a state");
    return problems;
}

} // namespace bopple
