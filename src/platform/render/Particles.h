#pragma once
// The particles of the scene's emitters, simulated on the CPU in world
// space, one update a drawn frame. An emitter emits while its object is
// active; a burst emitter emits its count once each time it is shown.
// Particles already in flight live out their lifetime.
#include "platform/scene/ObjectId.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace bopple {

class ParticleEmitter;
class Random;

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.05f;
    float age = 0.0f;
    float lifetime = 1.0f;
    float gravity = 0.0f;
    float drag = 0.6f;
    float stretch = 0.0f;
    float grow = 0.0f;
    float darken = 0.0f;
};

// What a particle looks like at its age: where it is, how big (the half
// width of its square), what colour.
struct ParticleSprite {
    glm::vec3 position;
    float halfSize;
    glm::vec4 color;
    // A streak's half length and direction in the world (0: a round dot).
    glm::vec4 streak{0.0f};
};

class ParticleSystem {
public:
    static constexpr std::size_t kMaxParticles = 4096;

    ParticleSystem();

    // Ages and moves the particles by `delta` seconds and emits from
    // `active`, the emitters on objects active in the hierarchy.
    void Update(const std::vector<ParticleEmitter*>& active, float delta, Random& random);

    const std::vector<Particle>& Particles() const { return particles_; }
    // The sprites to draw, written into `out` (cleared first).
    void Sprites(std::vector<ParticleSprite>& out) const;
    void Clear();

private:
    struct EmitterState {
        ObjectId id;
        float carry = 0.0f;    // emissions owed, in fractions of a particle
        float shownFor = 0.0f; // seconds since the object was shown
    };
    void Emit(const ParticleEmitter& emitter, int count, float delta, Random& random);

    std::vector<Particle> particles_;
    std::vector<EmitterState> shown_; // the emitters active at the last update
    std::vector<EmitterState> scratch_;
};

} // namespace bopple
