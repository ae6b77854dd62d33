// The nosebleeds: a squirt, a jet forward, and the head flying off.
#include "Effects.h"
#include "Filter.h"
#include "Instruments.h"
#include "SoundEffects.h"
#include "Tones.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// One water drop: the pitch chirps up to 2.1 times its start, 900 to 1890 Hz for Drip(900.0), with
// the glide over in the first 20 ms of 70.
Samples Drip(double hz) {
    return RenderSweep({.fromHz = hz,
                        .toHz = hz * 2.1,
                        .seconds = 0.07,
                        .glideSeconds = 0.02,
                        .attack = 0.001,
                        .decay = 0.018});
}

// The far-away sound of `samples`: duller and quieter as time goes on.
void IntoTheDistance(Samples& samples, double seconds) {
    StateVariableFilter filter(9000.0, 0.707);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double x = std::min(1.0, Seconds(i) / seconds);
        // The cutoff falls by equal ratios, not equal steps: 9000 Hz at the start, about 3286 Hz
        // halfway, 1200 Hz at the end. Retuning on every 32nd sample spares most of the tan and
        // pow calls, and the filter's state carries over each change.
        if (i % 32 == 0)
            filter.Set(9000.0 * std::pow(1200.0 / 9000.0, x), 0.707);
        // The level falls in a straight line to 0.2, not to nothing, passing 0.6 at halfway; the
        // caller has to fade out what is left.
        samples[i] = filter.Process(samples[i]).low * static_cast<float>(1.0 - 0.8 * x);
    }
}

} // namespace

Samples Hanadi() {
    // Three spurts, each higher and stronger than the last, then drips.
    Samples out;
    for (int i = 0; i < 3; ++i) {
        // Lift is 1, 1.25 and 1.5, and it scales both ends of both sweeps, so the last spurt's
        // noise runs from 1200 to 3300 Hz.
        const double lift = 1.0 + 0.25 * i;
        // Both layers of a spurt share this start. Spurts begin 150 ms apart and last 130 ms at
        // most, so they do not overlap.
        const std::size_t at = Frames(0.15 * i);
        MixInto(out,
                RenderNoiseSweep({.fromHz = 800.0 * lift,
                                  .toHz = 2200.0 * lift,
                                  .q = 6.0,
                                  .seconds = 0.13,
                                  .glideSeconds = 0.1,
                                  .attack = 0.01,
                                  .decay = 0.06,
                                  .wobbleHz = 25.0,
                                  .wobbleSemitones = 2.0,
                                  .gain = 2.0f,
                                  .seed = 61u + static_cast<unsigned>(i)}),
                at, 0.7f + 0.15f * static_cast<float>(i));
        MixInto(out,
                RenderSweep({.wave = Wave::Triangle,
                             .fromHz = 600.0 * lift,
                             .toHz = 1100.0 * lift,
                             .seconds = 0.12,
                             .glideSeconds = 0.1,
                             .attack = 0.005,
                             .decay = 0.06}),
                at, 0.3f);
    }
    // The drips start lower, quieter and further apart as they go, with gaps of 0.12 and then 0.16
    // s. The first waits 90 ms after the last spurt ends at 0.43 s.
    MixInto(out, Drip(900.0), Frames(0.52), 0.6f);
    MixInto(out, Drip(780.0), Frames(0.64), 0.5f);
    MixInto(out, Drip(660.0), Frames(0.8), 0.45f);
    FinishEffect(out, 0.8f);
    return out;
}

Samples HanadiForward() {
    Samples out = RenderNoiseSweep({.filter = NoiseFilter::Low,
                                    .fromHz = 3000.0,
                                    .toHz = 3000.0,
                                    .seconds = 0.05,
                                    .decay = 0.015,
                                    .seed = 71});
    // Spray and whistle start together at 20 ms, over the tail of the opening burst. The spray's
    // 0.6 s ends just where the splat begins at 0.62 s, so a change to one length means moving the
    // other.
    MixInto(out,
            RenderNoiseSweep({.fromHz = 500.0,
                              .toHz = 3500.0,
                              .q = 3.0,
                              .seconds = 0.6,
                              .glideSeconds = 0.5,
                              .attack = 0.05,
                              .decay = 0.5,
                              .wobbleHz = 14.0,
                              .wobbleSemitones = 1.5,
                              .gain = 1.8f,
                              .seed = 73}),
            Frames(0.02));
    MixInto(out,
            RenderSweep({.wave = Wave::Triangle,
                         .fromHz = 400.0,
                         .toHz = 1800.0,
                         .seconds = 0.55,
                         .glideSeconds = 0.5,
                         .attack = 0.03,
                         .decay = 0.8,
                         .vibratoHz = 7.0,
                         .vibratoSemitones = 0.4}),
            Frames(0.02), 0.4f);
    // The splat where it lands.
    const std::size_t splat = Frames(0.62);
    MixInto(out,
            RenderNoiseSweep({.filter = NoiseFilter::Low,
                              .fromHz = 2500.0,
                              .toHz = 400.0,
                              .seconds = 0.25,
                              .glideSeconds = 0.2,
                              .attack = 0.001,
                              .decay = 0.06,
                              .gain = 1.2f,
                              .seed = 79}),
            splat);
    MixInto(out,
            RenderSweep({.fromHz = 200.0,
                         .toHz = 70.0,
                         .seconds = 0.2,
                         .glideSeconds = 0.1,
                         .attack = 0.001,
                         .decay = 0.05}),
            splat, 0.7f);
    MixInto(out, Drip(820.0), Frames(0.82), 0.45f);
    MixInto(out, Drip(700.0), Frames(0.92), 0.35f);
    FinishEffect(out, 0.8f);
    return out;
}

// The boing holds its pitch at 320 Hz; its spring comes from the wide vibrato, about six swings in
// 0.35 s.
Samples HanadiGoBack() {
    // The boing as the head comes off.
    Samples out = RenderSweep({.fromHz = 320.0,
                               .toHz = 320.0,
                               .seconds = 0.35,
                               .attack = 0.002,
                               .decay = 0.15,
                               .vibratoHz = 18.0,
                               .vibratoSemitones = 3.0,
                               .gain = 0.7f});
    MixInto(out,
            RenderNoiseSweep({.fromHz = 1800.0,
                              .toHz = 1800.0,
                              .q = 1.5,
                              .seconds = 0.02,
                              .decay = 0.004,
                              .gain = 1.5f,
                              .seed = 81}),
            0, 0.5f);
    // Away it goes, for the whole of its five-second flight: a slide
    // whistle falling slowly as it recedes (the pitch drop of a sound
    // moving off) and a whoosh, duller and quieter the further it goes.
    constexpr double kFlight = 4.4;
    // Rendered into its own buffer so that the distance treatment leaves the boing alone. The
    // decay of 20 s is far longer than the flight, which leaves the fall in level mostly to
    // IntoTheDistance.
    Samples away = RenderSweep({.wave = Wave::Triangle,
                                .fromHz = 1900.0,
                                .toHz = 520.0,
                                .seconds = kFlight,
                                .glideSeconds = kFlight,
                                .attack = 0.03,
                                .decay = 20.0,
                                .vibratoHz = 6.0,
                                .vibratoSemitones = 0.3,
                                .gain = 0.5f});
    MixInto(away, RenderNoiseSweep({.fromHz = 2500.0,
                                    .toHz = 700.0,
                                    .q = 1.5,
                                    .seconds = kFlight,
                                    .glideSeconds = kFlight,
                                    .attack = 0.05,
                                    .decay = 20.0,
                                    .wobbleHz = 1.5,
                                    .wobbleSemitones = 1.0,
                                    .gain = 0.6f,
                                    .seed = 83}));
    IntoTheDistance(away, kFlight);
    // IntoTheDistance ends at a fifth of the level, so this takes the last 0.4 s down to silence;
    // without it the flight would stop with a click.
    FadeOut(away, 0.4);
    // The flight sits at 0.1 s and so ends at 4.5 s, which puts the first bell note, at 4.45 s,
    // just before the vanishing point.
    MixInto(out, away, Frames(0.1));
    // A twinkle where it vanishes.
    MixInto(out, RenderNote(Bell(), 108, 0.02, 0.5f), Frames(kFlight + 0.05), 0.35f); // C8
    MixInto(out, RenderNote(Bell(), 112, 0.02, 0.4f), Frames(kFlight + 0.11), 0.3f);  // E8
    // Echo keeps the buffer's length, so the silence goes on first; 0.2 s is room for one whole
    // repeat, 0.16 s late.
    out.resize(out.size() + Frames(0.2), 0.0f);
    Echo(out, 0.16, 0.3f, 0.35f);
    FinishEffect(out, 0.8f);
    // The min stops resize from padding a shorter buffer. The cut comes before the fade, because a
    // fade put on first would be cut off with the tail.
    out.resize(std::min(out.size(), Frames(4.9)));
    FadeOut(out, 0.05);
    return out;
}

} // namespace soundgen
