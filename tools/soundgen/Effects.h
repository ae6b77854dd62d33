#pragma once
// Effects that work on a whole buffer: echo, a small room, a compressor and
// plain filters. Each keeps the buffer's length; give a buffer silent room
// at its end for the tails to ring into.
#include "Sound.h"

#include <functional>

namespace soundgen {

// A feedback echo: repeats `delaySeconds` apart, each `feedback` times the
// last, mixed in at `mix`.
void Echo(Samples& samples, double delaySeconds, float feedback, float mix);

struct ReverbSettings {
    double roomSize = 0.5; // 0 small .. 1 large
    double damping = 0.5;  // 0 bright .. 1 dull
    float wet = 0.2;       // level of the room added to the dry sound
};

// A small Schroeder room (eight combs into four all-passes).
void Reverb(Samples& samples, const ReverbSettings& settings);

// The room alone, without the dry sound: for mixing a send bus.
Samples ReverbOnly(const Samples& samples, const ReverbSettings& settings);

struct CompressorSettings {
    float thresholdDb = -18.0f;
    float ratio = 4.0f;
    double attack = 0.003;
    double release = 0.12;
    float makeupDb = 0.0f;
};

// A feed-forward peak compressor.
void Compress(Samples& samples, const CompressorSettings& settings);

void LowPass(Samples& samples, double cutoffHz, double q = 0.707);
void HighPass(Samples& samples, double cutoffHz, double q = 0.707);
// Adds a band around `centreHz` at `gain` (negative gain cuts it).
void BoostBand(Samples& samples, double centreHz, double q, float gain);

// Runs `process` over the period played twice and keeps the second copy:
// the loop's effect tails (echoes, room) then carry over its end into its
// start as they do when it repeats.
Samples ProcessPeriodic(const Samples& period, const std::function<void(Samples&)>& process);

} // namespace soundgen
