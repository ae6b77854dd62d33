#pragma once
// The machine's monotonic high-resolution counter, for pacing frames and
// timing them: ticks, and how many ticks make a second.
#include <cstdint>

namespace bopple {

struct PerformanceCounter {
    static std::uint64_t Now();
    static double TicksPerSecond();
    static double SecondsBetween(std::uint64_t from, std::uint64_t to) {
        return static_cast<double>(to - from) / TicksPerSecond();
    }
};

} // namespace bopple
