#pragma once
// The engine's services for one run, made once by the program (or a test)
// and reached by every component through its scene.
#include "platform/ads/AdsSdk.h"
#include "platform/audio/AudioServer.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/share/ShareServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "platform/trace/Trace.h"

#include <cstdint>

namespace bopple {

struct Services {
    explicit Services(std::uint64_t seed = 0)
        : trace(clock), log(trace), random(seed), effectsRandom(seed ^ 0x9e3779b97f4a7c15ull),
          store(log, trace), ads(clock, log, trace), audio(clock, log, trace), share(log, trace) {}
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
    Screen screen;
    KeyValueStore store;
    // The advertising layer: banner and full-screen ads, reported on the main thread.
    AdsSdk ads;
    // Sound: the clips, the mixer and the live sources (silent until a device backend is chosen).
    AudioServer audio;
    // The rigid bodies, stepped by the frame loop after the game's step handlers.
    PhysicsWorld physics;
    // Addresses to open, screen captures and the share sheet.
    ShareServices share;
};

} // namespace bopple
