#pragma once
// The engine's services for one run, made once by the program (or a test)
// and reached by every component through its scene. Only declared here: a
// file includes the header of each service it uses, so that a change to one
// service rebuilds the files that use it and no others.
#include <cstdint>
#include <memory>

namespace bopple {

class AdsSdk;
class AudioServer;
class Clock;
class Device;
class Haptics;
class KeyValueStore;
class Log;
class PhysicsWorld;
class Random;
struct ShareServices;
class Trace;
struct Screen;

struct Services {
    explicit Services(std::uint64_t seed = 0);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

private:
    // Holds the services; made first, so that the names below can refer to it.
    struct Parts;
    std::unique_ptr<Parts> parts_;

public:
    Clock& clock;
    Trace& trace;
    Log& log;
    // The game's draws (patterns, the computer's aim, the face bursts).
    Random& random;
    // Cosmetic draws (shakes, particles), kept apart so that how many frames
    // are drawn never changes the game's draws.
    Random& effectsRandom;
    Device& device;
    Screen& screen;
    KeyValueStore& store;
    // The advertising layer: banner and full-screen ads, reported on the main thread.
    AdsSdk& ads;
    // Sound: the clips, the mixer and the live sources (silent until a device backend is chosen).
    AudioServer& audio;
    // The rigid bodies, stepped by the frame loop after the game's step handlers.
    PhysicsWorld& physics;
    // Addresses to open, screen captures and the share sheet.
    ShareServices& share;
    // Buzzes a player feels (a scoring push, the burst).
    Haptics& haptics;
};

} // namespace bopple
