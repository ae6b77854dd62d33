/*
 * Wraps SDL's performance counter: one call gives raw ticks, the other the divisor for seconds.
 */
#include "platform/time/PerformanceCounter.h"

#include <SDL_timer.h>

namespace bopple {

std::uint64_t PerformanceCounter::Now() {
    return SDL_GetPerformanceCounter();
}

double PerformanceCounter::TicksPerSecond() {
    return static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace bopple
