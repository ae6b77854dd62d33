#include "platform/render/Particles.h"

#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace bopple {

namespace {

// A unit vector within `spread` radians of unit `axis`, evenly over that cap.
glm::vec3 DirectionInCone(const glm::vec3& axis, float spread, Random& random) {
    const float cosSpread = std::cos(std::clamp(spread, 0.0f, glm::pi<float>()));
    const float cosTheta = 1.0f - random.Value() * (1.0f - cosSpread);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2.0f * glm::pi<float>() * random.Value();
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 t1 = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 t2 = glm::cross(axis, t1);
    return axis * cosTheta + (t1 * std::cos(phi) + t2 * std::sin(phi)) * sinTheta;
}

// What an emitter emits a second, `shown` seconds after its object was shown.
float RateAt(const ParticleEmitter& emitter, float shown) {
    float rate = std::max(emitter.rate, 0.0f);
    if (emitter.rateDecay > 0.0f)
        rate *=
            emitter.rateFloor + (1.0f - emitter.rateFloor) * std::exp(-emitter.rateDecay * shown);
    if (emitter.pulse > 0.0f) {
        // Spurts: most of each beat's particles in its first third.
        const float phase = std::fmod(shown * emitter.pulse, 1.0f);
        rate *= phase < 0.33f ? 2.6f : 0.2f;
    }
    return rate;
}

} // namespace

ParticleSystem::ParticleSystem() {
    particles_.reserve(kMaxParticles);
}

void ParticleSystem::Update(const std::vector<ParticleEmitter*>& active, float delta,
                            Random& random) {
    delta = std::max(delta, 0.0f);
    // Age and move what is in flight; the dead are swapped out.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += delta;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y += p.gravity * delta;
        p.velocity *= std::exp(-p.drag * delta);
        p.position += p.velocity * delta;
        ++i;
    }
    // Emit; an emitter not active at the last update has just been shown.
    scratch_.clear();
    for (ParticleEmitter* emitter : active) {
        if (!emitter)
            continue;
        const ObjectId id = emitter->Object().Id();
        auto before = std::find_if(shown_.begin(), shown_.end(),
                                   [&](const EmitterState& s) { return s.id == id; });
        const bool justShown = before == shown_.end();
        EmitterState state = justShown ? EmitterState{id, 0.0f} : *before;
        if (emitter->burst) {
            if (justShown)
                Emit(*emitter, std::max(emitter->burstCount, 0), 0.0f, random);
        } else {
            state.carry += RateAt(*emitter, state.shownFor) * delta;
            state.shownFor += delta;
            const int count = static_cast<int>(state.carry);
            state.carry -= static_cast<float>(count);
            Emit(*emitter, count, delta, random);
        }
        scratch_.push_back(state);
    }
    shown_.swap(scratch_);
}

void ParticleSystem::Emit(const ParticleEmitter& emitter, int count, float delta, Random& random) {
    const glm::mat4 world = emitter.Object().WorldMatrix();
    const glm::vec3 origin{world[3]};
    glm::vec3 axis = glm::mat3(world) * emitter.direction;
    axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    for (int n = 0; n < count && particles_.size() < kMaxParticles; ++n) {
        Particle p;
        p.velocity = DirectionInCone(axis, emitter.spread, random) * emitter.speed *
                     (0.7f + 0.6f * random.Value());
        p.lifetime = std::max(emitter.lifetime, 1e-3f) * (0.7f + 0.3f * random.Value());
        p.size = emitter.size * (0.7f + 0.6f * random.Value());
        p.color = emitter.color;
        p.gravity = emitter.gravity;
        p.drag = emitter.drag;
        p.stretch = emitter.stretch;
        p.grow = emitter.grow;
        p.darken = emitter.darken;
        // Spread the frame's particles over the frame, so that they leave in
        // a stream rather than in clumps.
        p.age = delta * random.Value();
        p.position = origin + p.velocity * p.age;
        if (emitter.jitter > 0.0f)
            p.position +=
                DirectionInCone(axis, glm::pi<float>(), random) * emitter.jitter * random.Value();
        particles_.push_back(p);
    }
}

void ParticleSystem::Sprites(std::vector<ParticleSprite>& out) const {
    out.clear();
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        glm::vec4 color = p.color;
        color.w *= 1.0f - glm::smoothstep(0.55f, 1.0f, t);
        color = glm::vec4(glm::vec3(color) * (1.0f - p.darken * t), color.w);
        // The dot's soft edge is drawn within its size, so that it looks as
        // wide as `size` says.
        const float half = 0.7f * p.size * (1.0f - 0.35f * t + p.grow * t);
        glm::vec4 streak(0.0f);
        const float speed = glm::length(p.velocity);
        if (p.stretch > 0.0f && speed > 1e-4f)
            streak = glm::vec4(p.velocity / speed, 0.5f * speed * p.stretch);
        out.push_back({p.position, half, color, streak});
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
    shown_.clear();
}

} // namespace bopple
