#include "Instruments.h"
#include "SoundEffects.h"
#include "Tones.h"

#include "Effects.h"

namespace soundgen {

Samples Click() {
    Samples out = RenderSweep({.fromHz = 2200.0,
                               .toHz = 1300.0,
                               .seconds = 0.07,
                               .glideSeconds = 0.03,
                               .attack = 0.0005,
                               .decay = 0.012});
    MixInto(out,
            RenderNoiseSweep({.filter = NoiseFilter::High,
                              .fromHz = 5000.0,
                              .toHz = 5000.0,
                              .seconds = 0.006,
                              .decay = 0.0015,
                              .seed = 11}),
            0, 0.4f);
    FinishEffect(out, 0.7f);
    return out;
}

Samples Close() {
    Samples out = RenderSweep({.wave = Wave::Square,
                               .fromHz = 784.0,
                               .toHz = 784.0,
                               .seconds = 0.07,
                               .attack = 0.001,
                               .decay = 0.03,
                               .cutoffHz = 3000.0,
                               .gain = 0.6f});
    const Samples low = RenderSweep({.wave = Wave::Square,
                                     .fromHz = 523.0,
                                     .toHz = 392.0,
                                     .seconds = 0.17,
                                     .glideSeconds = 0.17,
                                     .attack = 0.001,
                                     .decay = 0.05,
                                     .cutoffHz = 2200.0,
                                     .gain = 0.6f});
    MixInto(out, low, Frames(0.06));
    const Samples body = RenderSweep(
        {.fromHz = 392.0, .toHz = 196.0, .seconds = 0.22, .glideSeconds = 0.22, .decay = 0.07});
    MixInto(out, body, Frames(0.06), 0.4f);
    FinishEffect(out, 0.7f);
    return out;
}

Samples GetDialog() {
    Samples out;
    const int notes[] = {84, 88, 91, 96}; // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i)
        MixInto(out, RenderNote(Bell(), notes[i], 0.08, 0.7f + 0.1f * static_cast<float>(i)),
                Frames(0.055 * i));
    MixInto(out, RenderNote(Marimba(), 72, 0.05, 0.8f));
    out.resize(out.size() + Frames(0.25), 0.0f);
    Echo(out, 0.11, 0.25f, 0.3f);
    FinishEffect(out, 0.75f);
    return out;
}

Samples GetDialog2() {
    Samples out = RenderSweep({.wave = Wave::Triangle,
                               .fromHz = 520.0,
                               .toHz = 1560.0,
                               .seconds = 0.15,
                               .glideSeconds = 0.14,
                               .attack = 0.02,
                               .decay = 1.0,
                               .vibratoHz = 12.0,
                               .vibratoSemitones = 0.3,
                               .gain = 0.5f});
    const std::size_t at = Frames(0.13);
    for (int note : {88, 91, 96}) // E6 G6 C7
        MixInto(out, RenderNote(Marimba(), note, 0.05, 0.9f), at, 0.8f);
    Patch shimmer = Bell();
    shimmer.vibratoHz = 9.0;
    shimmer.vibratoCents = 25.0;
    shimmer.vibratoDelay = 0.0;
    MixInto(out, RenderNote(shimmer, 100, 0.1, 0.6f), at + Frames(0.03), 0.6f); // E7
    out.resize(out.size() + Frames(0.1), 0.0f);
    Reverb(out, {.roomSize = 0.4, .damping = 0.3, .wet = 0.15f});
    FinishEffect(out, 0.75f);
    return out;
}

Samples StarGet() {
    Samples out;
    const int run[] = {84, 86, 88, 91, 93, 96, 98, 100, 103}; // C6 up the pentatonic to G7
    for (int i = 0; i < 9; ++i)
        MixInto(out, RenderNote(Bell(), run[i], 0.03, 0.5f + 0.05f * static_cast<float>(i)),
                Frames(0.022 * i), 0.8f);
    const Samples ting = RenderSweep({.fromHz = 2637.0,
                                      .toHz = 2637.0,
                                      .seconds = 0.35,
                                      .attack = 0.005,
                                      .decay = 0.1,
                                      .vibratoHz = 14.0,
                                      .vibratoSemitones = 0.25,
                                      .gain = 0.5f});
    MixInto(out, ting, Frames(0.2));
    out.resize(out.size() + Frames(0.12), 0.0f);
    Echo(out, 0.07, 0.3f, 0.3f);
    FinishEffect(out, 0.75f);
    return out;
}

Samples Correct() {
    // "Pin-pon": a high chime, then a longer one a third below, round tones
    // with a touch of their octave.
    Patch chime;
    chime.wave = Wave::Sine;
    chime.wave2 = Wave::Sine;
    chime.semitones2 = 12.0;
    chime.mix2 = 0.2f;
    chime.amp = {0.002, 0.25, 0.0, 0.08};
    chime.vibratoHz = 6.0;
    chime.vibratoCents = 8.0;
    chime.vibratoDelay = 0.1;
    Samples out = RenderNote(chime, 88, 0.12, 0.9f); // E6
    chime.amp.decay = 0.35;
    MixInto(out, RenderNote(chime, 84, 0.42, 1.0f), Frames(0.13)); // C6
    out.resize(out.size() + Frames(0.1), 0.0f);
    Reverb(out, {.roomSize = 0.3, .damping = 0.4, .wet = 0.12f});
    FinishEffect(out, 0.75f);
    return out;
}

Samples Incorrect() {
    Samples out;
    for (double hz : {155.6, 160.0}) // a rough, beating pair
        MixInto(out, RenderSweep({.wave = Wave::Square,
                                  .fromHz = hz,
                                  .toHz = hz,
                                  .seconds = 0.13,
                                  .attack = 0.004,
                                  .decay = 0.5,
                                  .cutoffHz = 1400.0,
                                  .gain = 0.4f}));
    for (double hz : {130.8, 134.5})
        MixInto(out,
                RenderSweep({.wave = Wave::Square,
                             .fromHz = hz,
                             .toHz = hz * 0.89,
                             .seconds = 0.34,
                             .glideSeconds = 0.34,
                             .attack = 0.004,
                             .decay = 0.4,
                             .cutoffHz = 1200.0,
                             .gain = 0.45f}),
                Frames(0.17));
    FinishEffect(out, 0.7f);
    return out;
}

Samples ReverseSwap() {
    Samples swell = Reversed(RenderNote(Bell(), 84, 0.05, 1.0f));
    FadeOut(swell, 0.015);
    Samples out = RenderSweep({.fromHz = 350.0,
                               .toHz = 1400.0,
                               .seconds = 0.26,
                               .glideSeconds = 0.24,
                               .attack = 0.2,
                               .decay = 1.0,
                               .gain = 0.6f});
    const std::size_t offset = out.size() > swell.size() ? out.size() - swell.size() : 0;
    MixInto(out, swell, offset, 0.7f);
    const Samples tick = RenderSweep({.wave = Wave::Triangle,
                                      .fromHz = 1800.0,
                                      .toHz = 900.0,
                                      .seconds = 0.06,
                                      .glideSeconds = 0.04,
                                      .decay = 0.015});
    MixInto(out, tick, Frames(0.25), 0.6f);
    FinishEffect(out, 0.7f);
    return out;
}

Samples Pop() {
    Samples out = RenderSweep({.fromHz = 380.0,
                               .toHz = 1500.0,
                               .seconds = 0.12,
                               .glideSeconds = 0.035,
                               .attack = 0.001,
                               .decay = 0.025});
    MixInto(out,
            RenderNoiseSweep({.fromHz = 2000.0,
                              .toHz = 2000.0,
                              .q = 1.5,
                              .seconds = 0.01,
                              .decay = 0.002,
                              .gain = 1.5f,
                              .seed = 21}),
            0, 0.5f);
    FinishEffect(out, 0.75f);
    return out;
}

} // namespace soundgen
