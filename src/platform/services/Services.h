#pragma once
// The engine's services for one run, made once by the program (or a test)
// and reached by every component through its scene.
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "platform/trace/Trace.h"

#include <cstdint>

namespace bopple {

struct Services {
    explicit Services(std::uint64_t seed = 0)
        : trace(clock), log(trace), random(seed), effectsRandom(seed ^ 0x9e3779b97f4a7c15ull),
          store(log, trace) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Clock clock;
    Trace trace;
    Log log;
    // The game's draws (patterns, the computer's aim, the face bursts).
    Random random;
    // Cosmetic draws (shakes, particles), kept apart so that how many frames
    // are drawn never changes the game's draws.
    Random effectsRandom;
    Device device;
    KeyValueStore store;
    // The rigid bodies, stepped by the frame loop after the game's step handlers.
    PhysicsWorld physics;
};

} // namespace bopple
