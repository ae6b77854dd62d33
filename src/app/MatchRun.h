#pragma once
// The match scene made ready to run on a set of services: the game's state
// machine reset and tracing to these services, the scene built, its frame
// loop and its UI events. The program, the tests and the benchmarks each make
// one, so none of them has to remember the order of the set-up; the services
// are configured (device, store, ads, sound) before it is made.
#include "platform/scene/Scene.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/UiEventSystem.h"

namespace bopple {

class GameManager;
struct Services;

class MatchRun {
public:
    explicit MatchRun(Services& services);
    MatchRun(const MatchRun&) = delete;
    MatchRun& operator=(const MatchRun&) = delete;

private:
    // Made first and gone last: the state machine is reset and traces to
    // this run while the scene lives, and is reset again after it.
    struct StateMachineHold {
        explicit StateMachineHold(Services& services);
        ~StateMachineHold();
    } hold_;

public:
    Scene scene;
    FrameLoop loop;
    UiEventSystem ui;
    // The scene's game manager.
    GameManager* manager = nullptr;
};

} // namespace bopple
