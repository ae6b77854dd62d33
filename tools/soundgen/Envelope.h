#pragma once
// Amplitude envelopes, as functions of the time since a note started.

namespace soundgen {

// Attack to full level, an exponential fall towards the sustain level while
// the key is held, then a release to silence.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;

    // The level `t` seconds after the key went down, for a key held `held`
    // seconds.
    double At(double t, double held) const;

    // How long the note sounds, release included.
    double Length(double held) const { return held + release; }
};

// exp(-t / tau): a level falling to about a third every `tau` seconds.
double Decay(double t, double tau);

} // namespace soundgen
