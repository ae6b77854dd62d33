#include "platform/random/Random.h"

#include <chrono>

namespace bopple {

int Random::Range(int lo, int hi) {
    if (hi <= lo)
        return lo;
    // Rejection sampling keeps every value equally likely whatever the span.
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = Draw();
    while (draw >= limit)
        draw = Draw();
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // Dividing by the largest draw makes both 0 and 1 reachable.
    const double draw = static_cast<double>(Draw());
    return static_cast<float>(draw / static_cast<double>(std::mt19937::max()));
}

std::uint64_t EntropySeed() {
    try {
        std::random_device device;
        return device();
    } catch (const std::exception&) {
        // No random device: the clock's low bits differ from launch to launch.
        const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        const std::uint64_t mixed = static_cast<std::uint64_t>(now) * 0x9e3779b97f4a7c15ull;
        return (mixed >> 32) & Random::kMaxSeed;
    }
}

} // namespace bopple
