#pragma once
// White noise from a fixed seed: the same seed gives the same sounds on every
// build.
#include <cstdint>

namespace soundgen {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    std::uint32_t NextBits() {
        // xorshift32
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Uniform in [0, 1).
    float Uniform() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }

    // Uniform in [-1, 1).
    float Next() { return Uniform() * 2.0f - 1.0f; }

    // Uniform in [low, high).
    float Between(float low, float high) { return low + (high - low) * Uniform(); }

private:
    std::uint32_t state_;
};

} // namespace soundgen
