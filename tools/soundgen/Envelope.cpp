/*
 * Computes envelope levels directly from the time, with no state between calls, so a note's
 * samples may be asked for in any order.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

double GateLevel(const Adsr& env, double t) {
    if (t < env.attack)
        return t / env.attack;
    const double falling = env.decay > 0.0 ? std::exp(-(t - env.attack) / env.decay) : 0.0;
    return env.sustain + (1.0 - env.sustain) * falling;
}

} // namespace

double Adsr::At(double t, double held) const {
    if (t < 0.0)
        return 0.0;
    if (t < held)
        return GateLevel(*this, t);
    if (release <= 0.0 || t >= held + release)
        return 0.0;
    // The release starts from the level reached at `held`, so letting go mid-attack makes no jump.
    const double left = 1.0 - (t - held) / release;
    return GateLevel(*this, held) * left * left;
}

double Decay(double t, double tau) {
    return tau > 0.0 ? std::exp(-std::max(0.0, t) / tau) : 0.0;
}

} // namespace soundgen
