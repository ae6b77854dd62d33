/*
 * Plays one note of a patch into a buffer of its own. For each sample the pitch is worked out
 * first, from slide and vibrato, then the tone from the oscillators or the FM pair, then the
 * filter, and last the envelope and the levels. Nothing is kept between notes, so the same
 * arguments start from the same state.
 */
#include "Patch.h"

#include "Filter.h"

#include <cmath>

namespace soundgen {

Samples RenderNote(const Patch& patch, double midi, double heldSeconds, float velocity) {
    const std::size_t length = Frames(patch.amp.Length(heldSeconds));
    Samples out(length, 0.0f);
    Oscillator first(patch.wave, patch.pulseWidth);
    Oscillator second(patch.wave2, patch.pulseWidth2, 0.25);
    // A patch left at the default 18000 Hz cutoff with no envelope skips the filter.
    const bool useFilter = patch.cutoffHz < 17000.0 || patch.cutoffEnvHz > 0.0;
    StateVariableFilter filter(patch.cutoffHz, patch.resonance);
    double carrierPhase = 0.0;
    double modulatorPhase = 0.0;
    const double ratio2 = std::pow(2.0, patch.semitones2 / 12.0);

    for (std::size_t i = 0; i < length; ++i) {
        const double t = Seconds(i);
        double note = midi;
        // The bend shrinks in a straight line: -2 semitones over 0.1 s is still -1 at 0.05 s.
        if (patch.slideSeconds > 0.0 && t < patch.slideSeconds)
            note += patch.slideSemitones * (1.0 - t / patch.slideSeconds);
        if (patch.vibratoCents > 0.0 && t > patch.vibratoDelay) {
            // Depth grows from 0 to full over 0.2 s, and the sine starts at 0, so the pitch does
            // not jump when the vibrato begins.
            const double depth = std::min(1.0, (t - patch.vibratoDelay) / 0.2);
            note += depth * patch.vibratoCents / 100.0 *
                    std::sin(2.0 * kPi * patch.vibratoHz * (t - patch.vibratoDelay));
        }
        const double hz = MidiToHz(note);

        float value = 0.0f;
        if (patch.fmIndex > 0.0) {
            const double index = patch.fmIndex * Decay(t, patch.fmDecay);
            modulatorPhase += hz * patch.fmRatio / kSampleRate;
            carrierPhase += hz / kSampleRate;
            // The index is in radians while SineTurns counts in turns, hence the division by 2 pi.
            value = SineTurns(carrierPhase + index * SineTurns(modulatorPhase) / (2.0 * kPi));
        } else {
            value = first.Next(hz);
        }
        if (patch.mix2 > 0.0f)
            value = value * (1.0f - patch.mix2) + second.Next(hz * ratio2) * patch.mix2;

        if (useFilter) {
            // The cutoff is refreshed every 16 samples, starting with the first, and harder notes
            // open it further.
            if (i % 16 == 0) {
                const double cutoff =
                    patch.cutoffHz + patch.cutoffEnvHz * velocity * Decay(t, patch.cutoffDecay);
                filter.Set(cutoff, patch.resonance);
            }
            value = filter.Process(value).low;
        }
        out[i] = value * static_cast<float>(patch.amp.At(t, heldSeconds)) * velocity * patch.gain;
    }
    return out;
}

} // namespace soundgen
