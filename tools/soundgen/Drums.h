#pragma once
// The drum kit: every hit synthesised from sines and filtered noise.
#include "Sound.h"

#include <cstdint>

namespace soundgen {

enum class Drum {
    Kick,
    Snare,
    ClosedHat,
    OpenHat,
    Clap,
    Crash,
    LowTom,
    HighTom,
    Woodblock,
    Cowbell,
    Shaker,
};

// One hit at `velocity` (0..1); `seed` picks its noise.
Samples RenderDrum(Drum drum, float velocity, std::uint32_t seed);

} // namespace soundgen
