// Particles: emitted while their emitter is active, bursts once a showing,
// world space, gravity, lifetimes, the cap, and the same for the same seed.
#include "platform/render/Particles.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace bopple::test {
namespace {

// The step of one update, so frame counts turn into seconds: 90 frames are 1.5 s and 30 are half a
// second.
constexpr float kFrame = 1.0f / 60.0f;

// Each test gets a system with no particles and a generator seeded with 7, so the random speeds,
// directions and lifetimes come out the same on each run.
struct ParticlesTest : ::testing::Test {
    ParticleEmitter& AddEmitter(glm::vec3 at = {0, 0, 0}) {
        GameObject& o = world.scene.CreateObject("emitter");
        o.SetPosition(at);
        return o.AddComponent<ParticleEmitter>();
    }
    // The active list is handed over whole on every frame, and an emitter left out of it counts as
    // hidden. An empty list therefore lets time pass for the particles in flight while nothing new
    // is emitted.
    void Run(std::vector<ParticleEmitter*> active, int frames) {
        for (int i = 0; i < frames; ++i)
            particles.Update(active, kFrame, random);
    }
    TestWorld world;
    Random random{7};
    ParticleSystem particles;
};

TEST_F(ParticlesTest, BurstEmitsItsCountOnceEachTimeItIsShown) {
    ParticleEmitter& e = AddEmitter();
    e.burst = true;
    e.burstCount = 25;
    // Far longer than the test runs, so no particle dies and the size of the list is the total
    // emitted so far.
    e.lifetime = 100.0f;
    Run({&e}, 1);
    EXPECT_EQ(particles.Particles().size(), 25u);
    Run({&e}, 30);
    EXPECT_EQ(particles.Particles().size(), 25u) << "still shown: no more";
    Run({}, 1); // hidden for a frame
    Run({&e}, 1);
    EXPECT_EQ(particles.Particles().size(), 50u) << "shown again: another burst";
}

TEST_F(ParticlesTest, SteadyEmitterKeepsItsRate) {
    ParticleEmitter& e = AddEmitter();
    e.rate = 40.0f;
    e.lifetime = 100.0f;
    // 90 frames at 40 a second give 1.5 * 40 = 60. The tolerance of one covers a fraction of a
    // particle still owed at the last frame.
    Run({&e}, 90); // a second and a half
    EXPECT_NEAR(static_cast<double>(particles.Particles().size()), 60.0, 1.0);
    Run({}, 60);
    EXPECT_NEAR(static_cast<double>(particles.Particles().size()), 60.0, 1.0)
        << "nothing more while hidden; those in flight live on";
}

TEST_F(ParticlesTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleEmitter& e = AddEmitter();
    e.burst = true;
    e.burstCount = 40;
    e.lifetime = 0.5f;
    Run({&e}, 20); // a third of a second: lifetimes vary from 70 % to 100 %
    EXPECT_EQ(particles.Particles().size(), 40u);
    // 32 frames make 0.53 s, past the longest life of 0.5 s. The 20 before made 0.33 s, short of
    // the shortest, 0.7 * 0.5 = 0.35 s. The emitter stays active throughout, so an empty list also
    // shows that the burst did not repeat.
    Run({&e}, 12);
    EXPECT_TRUE(particles.Particles().empty());
}

TEST_F(ParticlesTest, TheyFlyInTheEmittersTurnedDirectionAndFall) {
    ParticleEmitter& e = AddEmitter({1, 2, 3});
    e.Object().SetEuler({0, 90, 0}); // +z turns to +x
    e.direction = {0, 0, 1};
    e.spread = 0.0f;
    e.speed = 2.0f;
    e.gravity = -4.0f;
    e.burst = true;
    e.burstCount = 10;
    e.lifetime = 10.0f;
    Run({&e}, 1);
    // With the emitter hidden, the ten particles fly on for half a second. At speed 2 along +x
    // they get about 1 unit from x = 1, and gravity of -4 brings the vertical speed to about -2.
    // The bounds below leave room around both.
    Run({}, 30);
    for (const Particle& p : particles.Particles()) {
        EXPECT_NEAR(p.position.z, 3.0f, 1e-4f);
        EXPECT_GT(p.position.x, 1.3f);
        EXPECT_LT(p.velocity.y, -1.5f) << "half a second of gravity";
        EXPECT_LT(p.position.y, 2.0f);
    }
}

TEST_F(ParticlesTest, ParticlesStayInTheWorldWhenTheEmitterMoves) {
    ParticleEmitter& e = AddEmitter();
    // Without speed or gravity a particle stays where it was born, so an offset could only come
    // from following the emitter to x = 5.
    e.speed = 0.0f;
    e.gravity = 0.0f;
    e.burst = true;
    e.burstCount = 5;
    Run({&e}, 1);
    e.Object().SetPosition({5, 0, 0});
    Run({&e}, 10);
    for (const Particle& p : particles.Particles())
        EXPECT_NEAR(glm::length(p.position), 0.0f, 1e-5f);
}

TEST_F(ParticlesTest, SpreadCoversTheWholeSphereAtPi) {
    ParticleEmitter& e = AddEmitter();
    e.spread = 3.14159f;
    e.gravity = 0.0f;
    e.burst = true;
    e.burstCount = 400;
    Run({&e}, 1);
    int up = 0, down = 0;
    for (const Particle& p : particles.Particles()) {
        // A vertical part above half the length means within 60 degrees of straight up, which is a
        // quarter of the sphere. Evenly spread, 400 particles would put about 100 there and as
        // many in the cone below.
        up += p.velocity.y > 0.5f * glm::length(p.velocity);
        down += p.velocity.y < -0.5f * glm::length(p.velocity);
    }
    EXPECT_GT(up, 60);
    EXPECT_GT(down, 60);
}

TEST_F(ParticlesTest, NeverMoreThanTheCap) {
    ParticleEmitter& e = AddEmitter();
    e.burst = true;
    e.burstCount = 100000;
    Run({&e}, 1);
    // Equality, not just an upper bound: a burst too big for the cap is cut to fit and still fills
    // it.
    EXPECT_EQ(particles.Particles().size(), ParticleSystem::kMaxParticles);
}

TEST_F(ParticlesTest, SpritesFadeOutTowardTheEnd) {
    ParticleEmitter& e = AddEmitter();
    e.burst = true;
    e.burstCount = 1;
    e.lifetime = 1.0f;
    e.color = {1, 0, 0, 0.8f};
    Run({&e}, 1);
    std::vector<ParticleSprite> sprites;
    particles.Sprites(sprites);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_FLOAT_EQ(sprites[0].color.w, 0.8f);
    const float young = sprites[0].halfSize;
    // Lifetimes vary, so the frame count comes from this particle's own. A life of 0.8 s is about
    // 48 frames, so 45 more are run; with the one already run, two are left and the sprite is
    // still listed.
    const float lifetime = particles.Particles()[0].lifetime;
    const int frames = static_cast<int>(lifetime / kFrame) - 3;
    Run({&e}, frames);
    particles.Sprites(sprites);
    // The same vector is passed again, so a size of one also shows that the old sprites are
    // replaced and not added to.
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_LT(sprites[0].color.w, 0.1f) << "nearly gone, a few frames before its end";
    EXPECT_LT(sprites[0].halfSize, young);
    EXPECT_EQ(sprites[0].color.x, 1.0f);
}

TEST_F(ParticlesTest, SameSeedSameParticles) {
    ParticleEmitter& e = AddEmitter();
    e.rate = 100.0f;
    // One generator for each system, with equal seeds. Sharing a single one would have the two
    // systems take turns at its numbers and drift apart.
    Random a{3}, b{3};
    ParticleSystem first, second;
    for (int i = 0; i < 30; ++i) {
        first.Update({&e}, kFrame, a);
        second.Update({&e}, kFrame, b);
    }
    ASSERT_EQ(first.Particles().size(), second.Particles().size());
    for (std::size_t i = 0; i < first.Particles().size(); ++i)
        EXPECT_EQ(first.Particles()[i].position, second.Particles()[i].position);
}

} // namespace
} // namespace bopple::test
