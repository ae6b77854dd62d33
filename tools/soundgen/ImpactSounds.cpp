/*
 * Builds percussive sounds by layering short swept tones and noise bursts in one buffer, then
 * shaping the sum. Layer gains set the balance within the mix; any limiting or reverb, and then
 * FinishEffect, work on the whole of it. Sounds that use Reverb first lengthen the buffer with
 * silence, as the effect keeps the length it is given. Scattered grains take their times and
 * levels from a Noise with a constant seed, so the order of its draws is part of the sound.
 */
#include "Effects.h"
#include "Filter.h"
#include "Instruments.h"
#include "Noise.h"
#include "SoundEffects.h"
#include "Tones.h"

namespace soundgen {

Samples Hit() {
    // The bonk itself sits where a phone's speaker plays it: a wooden knock
    // falling from 700 to 300 Hz, a bright 1-4 kHz snap on its attack, and
    // only a little thump below.
    Samples out = RenderSweep({.wave = Wave::Triangle,
                               .fromHz = 700.0,
                               .toHz = 300.0,
                               .seconds = 0.22,
                               .glideSeconds = 0.06,
                               .attack = 0.0005,
                               .decay = 0.05});
    MixInto(out,
            RenderSweep({.fromHz = 200.0,
                         .toHz = 80.0,
                         .seconds = 0.2,
                         .glideSeconds = 0.06,
                         .attack = 0.0005,
                         .decay = 0.04}),
            0, 0.3f);
    MixInto(out,
            RenderNoiseSweep({.filter = NoiseFilter::Band,
                              .fromHz = 2500.0,
                              .toHz = 1500.0,
                              .q = 1.2,
                              .seconds = 0.03,
                              .glideSeconds = 0.03,
                              .decay = 0.008,
                              .gain = 1.6f,
                              .seed = 31}),
            0, 0.8f);
    MixInto(out,
            RenderSweep({.wave = Wave::Triangle,
                         .fromHz = 1400.0,
                         .toHz = 1100.0,
                         .seconds = 0.08,
                         .glideSeconds = 0.03,
                         .decay = 0.02}),
            0, 0.5f);
    // The springy ring after the bonk.
    MixInto(out,
            RenderSweep({.fromHz = 620.0,
                         .toHz = 620.0,
                         .seconds = 0.3,
                         .attack = 0.01,
                         .decay = 0.08,
                         .vibratoHz = 30.0,
                         .vibratoSemitones = 1.0}),
            Frames(0.015), 0.4f);
    // The snap's first peaks rounded off: the bonk as loud as its level
    // asks without passing the ceiling.
    Normalise(out, 1.0f);
    // Starting from a peak of 1.0, this drives the limiter by the same amount whatever the layers
    // add up to, so a change to one layer's gain does not also change how hard the mix is
    // squashed.
    Scale(out, 2.0f);
    SoftLimit(out, 0.5f);
    FinishEffect(out, 0.85f);
    return out;
}

Samples Explosion() {
    // The boom's low end is a small part of it: what a phone's speaker
    // plays is the roar (a band of noise from 3 kHz down to 500 Hz), the
    // crackles and a growl at 300-600 Hz.
    Samples out = RenderSweep({.fromHz = 110.0,
                               .toHz = 45.0,
                               .seconds = 1.2,
                               .glideSeconds = 0.4,
                               .attack = 0.003,
                               .decay = 0.25,
                               .gain = 0.35f});
    MixInto(out, RenderNoiseSweep({.filter = NoiseFilter::Band,
                                   .fromHz = 3000.0,
                                   .toHz = 500.0,
                                   .q = 0.7,
                                   .seconds = 1.6,
                                   .glideSeconds = 1.0,
                                   .attack = 0.004,
                                   .decay = 0.45,
                                   .gain = 2.2f,
                                   .seed = 41}));
    MixInto(out, RenderSweep({.wave = Wave::Saw,
                              .fromHz = 600.0,
                              .toHz = 300.0,
                              .seconds = 0.9,
                              .glideSeconds = 0.7,
                              .attack = 0.004,
                              .decay = 0.25,
                              .cutoffHz = 2000.0,
                              .gain = 0.3f}));
    // Each crackle draws three numbers in turn: time, pitch, level. An extra draw anywhere in the
    // loop shifts those after it and gives a different explosion.
    Noise random(43);
    for (int i = 0; i < 30; ++i) {
        const float u = random.Uniform();
        // Squaring u crowds the crackles towards the start: u of 0.5 lands at 0.245 s, not the
        // middle, and u of 1 at 0.92 s.
        const double t = 0.02 + 0.9 * u * u;
        const double hz = random.Between(1500.0f, 5000.0f);
        // Each crackle has its own seed, or all thirty would be cut from the same noise.
        const Samples crackle = RenderNoiseSweep({.fromHz = hz,
                                                  .toHz = hz,
                                                  .q = 2.0,
                                                  .seconds = 0.03,
                                                  .decay = 0.006,
                                                  .gain = 1.5f,
                                                  .seed = 100u + static_cast<unsigned>(i)});
        // Later crackles are quieter: the factor is about 0.98 at 0.02 s and 0.23 at 0.92 s.
        // Dividing by 1.2, more than the latest time, keeps it above zero.
        MixInto(out, crackle, Frames(t),
                random.Between(0.3f, 0.7f) * static_cast<float>(1.0 - t / 1.2));
    }
    // A roar, not a hiss: nothing much above 7 kHz.
    LowPass(out, 7000.0);
    Normalise(out, 1.0f);
    for (float& s : out)
        s *= 1.6f;
    SoftLimit(out, 0.6f);
    out.resize(out.size() + Frames(0.2), 0.0f);
    // The room comes after the limiter, so its tail is made from the limited boom and is not
    // squashed itself.
    Reverb(out, {.roomSize = 0.5, .damping = 0.6, .wet = 0.15f});
    FinishEffect(out, 0.9f);
    return out;
}

Samples Fireworks() {
    // The rocket going up.
    Samples out = RenderSweep({.fromHz = 700.0,
                               .toHz = 2600.0,
                               .seconds = 0.6,
                               .glideSeconds = 0.55,
                               .attack = 0.05,
                               .decay = 2.0,
                               .vibratoHz = 9.0,
                               .vibratoSemitones = 0.3,
                               .gain = 0.35f});
    MixInto(out, RenderNoiseSweep({.filter = NoiseFilter::High,
                                   .fromHz = 4000.0,
                                   .toHz = 6000.0,
                                   .seconds = 0.6,
                                   .attack = 0.1,
                                   .decay = 1.0,
                                   .gain = 0.25f,
                                   .seed = 51}));
    // The bang.
    const std::size_t bang = Frames(0.6);
    // Placed at 0.6 s, the length of both rocket layers, so the whistle stops as the bang starts.
    MixInto(out,
            RenderSweep({.fromHz = 150.0,
                         .toHz = 45.0,
                         .seconds = 0.6,
                         .glideSeconds = 0.3,
                         .attack = 0.001,
                         .decay = 0.15}),
            bang, 0.9f);
    MixInto(out,
            RenderNoiseSweep({.filter = NoiseFilter::Low,
                              .fromHz = 6000.0,
                              .toHz = 800.0,
                              .seconds = 0.8,
                              .glideSeconds = 0.6,
                              .attack = 0.001,
                              .decay = 0.18,
                              .seed = 53}),
            bang);
    // Sparkles falling, fewer and fewer.
    Noise random(57);
    // Note numbers with 108 as C8: C7, D7, E7, G7, A7 and C8. No two neighbours are a semitone
    // apart, so bells ringing over each other do not clash, whichever are drawn.
    const int pentatonic[] = {96, 98, 100, 103, 105, 108};
    for (int i = 0; i < 60; ++i) {
        const float u = random.Uniform();
        // The same crowding as the explosion's crackles, from 0.7 s, just after the bang, to 2.3
        // s; u of 0.5 gives 1.1 s.
        const double t = 0.7 + 1.6 * u * u;
        // Runs from 1 down to about 0.11 at 2.3 s. The 1.8 is longer than the 1.6 s spread, so the
        // gain does not reach zero or turn negative.
        const float fade = static_cast<float>(1.0 - (t - 0.7) / 1.8);
        const Samples tick = RenderNoiseSweep({.filter = NoiseFilter::High,
                                               .fromHz = 6000.0,
                                               .toHz = 6000.0,
                                               .seconds = 0.015,
                                               .decay = 0.003,
                                               .gain = 1.2f,
                                               .seed = 200u + static_cast<unsigned>(i)});
        MixInto(out, tick, Frames(t), random.Between(0.3f, 0.8f) * fade);
        // Every fourth sparkle, 15 in all, also gets a bell at the same moment. The count goes by
        // draw order, not by time, so the bells fall unevenly.
        if (i % 4 == 0) {
            // The 6 must match the number of notes in the array.
            const int note = pentatonic[random.NextBits() % 6];
            MixInto(out, RenderNote(Bell(), note, 0.02, 0.5f), Frames(t), 0.4f * fade);
        }
    }
    out.resize(out.size() + Frames(0.3), 0.0f);
    Reverb(out, {.roomSize = 0.75, .damping = 0.3, .wet = 0.3f});
    FinishEffect(out, 0.85f);
    return out;
}

} // namespace soundgen
