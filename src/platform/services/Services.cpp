/*
 * Builds the engine's services together in one heap object and exposes them as references into it.
 * They are destroyed in reverse order, so a service goes before the log and trace it was given.
 */
#include "platform/services/Services.h"

#include "platform/ads/AdsSdk.h"
#include "platform/audio/AudioServer.h"
#include "platform/device/Device.h"
#include "platform/input/Haptics.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/share/ShareServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "platform/trace/Trace.h"

namespace bopple {

// In the order they are made: each is made after the services it is given.
struct Services::Parts {
    // Fields initialise in declaration order, whatever this list says, so moving one below can
    // pass a service something not yet constructed. The xor with a nonzero constant keeps the two
    // generators' seeds different for any seed.
    explicit Parts(std::uint64_t seed)
        : trace(clock), log(trace), random(seed), effectsRandom(seed ^ 0x9e3779b97f4a7c15ull),
          store(log, trace), ads(clock, log, trace), audio(clock, log, trace), share(log, trace),
          haptics(audio.Mixer(), trace) {}

    Clock clock;
    Trace trace;
    Log log;
    Random random;
    Random effectsRandom;
    Device device;
    Screen screen;
    KeyValueStore store;
    AdsSdk ads;
    AudioServer audio;
    PhysicsWorld physics;
    ShareServices share;
    Haptics haptics;
};

Services::Services(std::uint64_t seed)
    : parts_(std::make_unique<Parts>(seed)), clock(parts_->clock), trace(parts_->trace),
      log(parts_->log), random(parts_->random), effectsRandom(parts_->effectsRandom),
      device(parts_->device), screen(parts_->screen), store(parts_->store), ads(parts_->ads),
      audio(parts_->audio), physics(parts_->physics), share(parts_->share),
      haptics(parts_->haptics) {}

// Defined here, where Parts is complete, because unique_ptr must delete it.
Services::~Services() = default;

} // namespace bopple
