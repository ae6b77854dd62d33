#pragma once
// The game's one shared uniform random source. Deterministic for a seed, so a
// headless run with the same seed and input always plays the same.
#include <cstdint>
#include <random>

namespace bopple {

class Random {
public:
    // The largest seed: the generator keeps 32 bits of it, so a larger number
    // would play as another one.
    static constexpr std::uint64_t kMaxSeed = 0xffffffffull;

    explicit Random(std::uint64_t seed = 0)
        : engine_(static_cast<std::mt19937::result_type>(seed)), seed_(seed) {}

    void Seed(std::uint64_t seed) {
        engine_.seed(static_cast<std::mt19937::result_type>(seed));
        seed_ = seed;
        draws_ = 0;
    }
    std::uint64_t SeedValue() const { return seed_; }

    // How many raw draws were made since the seed: with the seed, the whole
    // state of the source (a replay starts a match from it).
    std::uint64_t Draws() const { return draws_; }
    // Puts the source where it was after `draws` draws from `seed`.
    void Restore(std::uint64_t seed, std::uint64_t draws) {
        Seed(seed);
        engine_.discard(draws);
        draws_ = draws;
    }

    // An integer drawn uniformly from [lo, hi); lo itself when hi <= lo.
    int Range(int lo, int hi);

    // A fraction drawn uniformly from [0, 1], both ends included.
    float Value();

private:
    std::uint32_t Draw() {
        ++draws_;
        return static_cast<std::uint32_t>(engine_());
    }

    std::mt19937 engine_;
    std::uint64_t seed_ = 0;
    std::uint64_t draws_ = 0;
};

// A seed from the platform's entropy (the system's random device: the
// kernel on a desktop, the browser's crypto.getRandomValues in the web
// build), or from the clock where there is none; 0 to Random::kMaxSeed.
std::uint64_t EntropySeed();

} // namespace bopple
