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

    explicit Random(std::uint64_t seed = 0) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // An integer drawn uniformly from [lo, hi); lo itself when hi <= lo.
    int Range(int lo, int hi);

    // A fraction drawn uniformly from [0, 1], both ends included.
    float Value();

private:
    std::mt19937 engine_;
};

// A seed from the platform's entropy (the system's random device: the
// kernel on a desktop, the browser's crypto.getRandomValues in the web
// build), or from the clock where there is none; 0 to Random::kMaxSeed.
std::uint64_t EntropySeed();

} // namespace bopple
