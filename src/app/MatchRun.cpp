/*
 * Ties the game's static state machine to one run's trace and builds the scene. As that state is
 * shared by the whole program, two runs alive together would disturb each other.
 */
#include "app/MatchRun.h"

#include "content/MatchScene.h"
#include "match/GState.h"
#include "match/GameManager.h"
#include "platform/services/Services.h"

namespace bopple {

MatchRun::StateMachineHold::StateMachineHold(Services& services) {
    GState::Reset();
    GState::SetTrace(&services.trace);
}

MatchRun::StateMachineHold::~StateMachineHold() {
    // Detached first, so the reset cannot reach this run's trace.
    GState::SetTrace(nullptr);
    GState::Reset();
}

MatchRun::MatchRun(Services& services)
    : hold_(services), scene(services), loop(scene, services), ui(scene) {
    // The manager exists only once the scene is built.
    BuildMatchScene(scene);
    manager = scene.FindComponent<GameManager>();
}

} // namespace bopple
