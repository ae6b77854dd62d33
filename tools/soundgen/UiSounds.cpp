/*
 * Builds short interface sounds as mono sample buffers, each from fixed settings. A recipe renders
 * sweeps, noise or instrument notes, lays them over one another with MixInto at offsets counted in
 * frames, and passes the result to FinishEffect before returning it. Since that last call sets the
 * peak, the gains inside a recipe balance its layers rather than set the final loudness. Cuts,
 * added silence, echo and reverb all come before it, so that its trim and fade act on the real
 * end. The functions share no state and can be called in any order.
 */
#include <algorithm>
#include <utility>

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
    // A 6 ms burst of high noise on the very first frame gives the falling tone a hard edge; it
    // has died away long before the 70 ms tone ends.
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
    // The second note enters at 60 ms, 10 ms before the first one's 70 ms are up, so the two join
    // without a gap. MixInto lengthens the buffer to hold it.
    MixInto(out, low, Frames(0.06));
    const Samples body = RenderSweep(
        {.fromHz = 392.0, .toHz = 196.0, .seconds = 0.22, .glideSeconds = 0.22, .decay = 0.07});
    // Starts on the same frame as the lower note and falls a full octave under it, at less than
    // half gain, ending at about 0.28 s.
    MixInto(out, body, Frames(0.06), 0.4f);
    FinishEffect(out, 0.7f);
    return out;
}

Samples GetDialog() {
    Samples out;
    const int notes[] = {84, 88, 91, 96}; // C6 E6 G6 C7
    // Notes start at 0, 55, 110 and 165 ms with velocities 0.7, 0.8, 0.9 and 1.0. The last is
    // already at the top of the velocity range, so a longer run needs a smaller step.
    for (int i = 0; i < 4; ++i)
        MixInto(out, RenderNote(Bell(), notes[i], 0.08, 0.7f + 0.1f * static_cast<float>(i)),
                Frames(0.055 * i));
    MixInto(out, RenderNote(Marimba(), 72, 0.05, 0.8f));
    // Silence is added before the echo, so that repeats of the last note have frames to sound in;
    // what stays silent is cut off by FinishEffect.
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
    // The chime lands 10 ms before the slide reaches its top note and 20 ms before the slide ends.
    // The slide's 1 s decay is long against its 0.15 s, so it is still strong when the chime takes
    // over.
    const std::size_t at = Frames(0.13);
    for (int note : {88, 91, 96}) // E6 G6 C7
        MixInto(out, RenderNote(Marimba(), note, 0.05, 0.9f), at, 0.8f);
    // A local copy, so the vibrato stays out of other bell sounds. The delay is set to zero
    // because Patch's default of 0.15 s would outlast the 0.1 s this note is held.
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
    // Two stars come at once, four times a second: a quick sparkle up to a
    // twinkle that is over before the next pair.
    Samples out;
    const int run[] = {91, 96, 100, 103}; // G6 C7 E7 G7
    for (int i = 0; i < 4; ++i)
        MixInto(out, RenderNote(Bell(), run[i], 0.02, 0.6f + 0.08f * static_cast<float>(i)),
                Frames(0.018 * i), 0.8f);
    const Samples ting = RenderSweep({.fromHz = 2637.0,
                                      .toHz = 2637.0,
                                      .seconds = 0.16,
                                      .attack = 0.003,
                                      .decay = 0.045,
                                      .vibratoHz = 14.0,
                                      .vibratoSemitones = 0.25,
                                      .gain = 0.5f});
    MixInto(out, ting, Frames(0.07));
    // Only ever shortens: without the min, resize would pad a shorter sound with silence. At 0.24
    // s it fits inside the 0.25 s between pairs of stars, and cutting before FinishEffect lets the
    // closing fade smooth the cut.
    out.resize(std::min(out.size(), Frames(0.24)));
    FinishEffect(out, 0.75f);
    return out;
}

Samples Correct() {
    // "Pin-pon" for a fast hand: a high chime and one a third below, both in
    // the first 50 ms, over well before the next push (every 0.15 s or so).
    Patch chime;
    chime.wave = Wave::Sine;
    chime.wave2 = Wave::Sine;
    // A quiet second sine an octave up brightens the chime. The FM index stays at 0, so the plain
    // waves are what sounds.
    chime.semitones2 = 12.0;
    chime.mix2 = 0.25f;
    chime.amp = {0.001, 0.03, 0.0, 0.02};
    Samples out = RenderNote(chime, 88, 0.04, 1.0f); // E6
    // Changed after the first note is rendered, so only the lower note gets this decay.
    chime.amp.decay = 0.045;
    MixInto(out, RenderNote(chime, 84, 0.05, 0.85f), Frames(0.045)); // C6
    out.resize(std::min(out.size(), Frames(0.115)));
    FinishEffect(out, 0.75f);
    return out;
}

Samples Incorrect() {
    // A quick "bu-bu", buzzing where a phone's speaker plays it (330-450 Hz,
    // with a bright edge), not below it, and over in 0.15 s: a player who
    // mashes ten times a second hears every wrong push whole.
    constexpr double kLength = 0.145;
    Samples out;
    // The pair beats at the difference of its pitches, 12 Hz here. It ends at 55 ms, 7 ms before
    // the second pair enters, which keeps the two syllables apart.
    for (double hz : {440.0, 452.0}) // a rough, beating pair
        MixInto(out, RenderSweep({.wave = Wave::Saw,
                                  .fromHz = hz,
                                  .toHz = hz,
                                  .seconds = 0.055,
                                  .attack = 0.002,
                                  .decay = 0.5,
                                  .cutoffHz = 2600.0,
                                  .gain = 0.4f}));
    // Both pitches fall by the same ratio, about two semitones (370 to 329 Hz, 380 to 338 Hz), so
    // the pair stays equally detuned. Starting at 62 ms and lasting 80 ms, it ends at 142 ms, just
    // inside kLength.
    for (double hz : {370.0, 380.0})
        MixInto(out,
                RenderSweep({.wave = Wave::Saw,
                             .fromHz = hz,
                             .toHz = hz * 0.89,
                             .seconds = 0.08,
                             .glideSeconds = 0.08,
                             .attack = 0.002,
                             .decay = 0.3,
                             .cutoffHz = 2400.0,
                             .gain = 0.45f}),
                Frames(0.062));
    // The low body under the buzz, kept small.
    MixInto(out,
            RenderSweep({.wave = Wave::Square,
                         .fromHz = 185.0,
                         .toHz = 165.0,
                         .seconds = 0.1,
                         .glideSeconds = 0.1,
                         .attack = 0.003,
                         .decay = 0.2,
                         .cutoffHz = 900.0,
                         .gain = 0.15f}),
            Frames(0.04));
    out.resize(std::min(out.size(), Frames(kLength)));
    FinishEffect(out, 0.7f);
    return out;
}

Samples ReverseSwap() {
    // A short swell sucked backwards and a "vwip", done in 0.14 s: it plays
    // on every right push of both players.
    Samples note = RenderNote(Bell(), 84, 0.03, 1.0f);
    // Cut and faded before the reversal: the faded end becomes the soft start of the swell, and
    // the bell's attack becomes its loud finish. The 10 ms fade after the reversal softens that
    // abrupt stop.
    note.resize(std::min(note.size(), Frames(0.09)));
    FadeOut(note, 0.03);
    Samples swell = Reversed(std::move(note));
    FadeOut(swell, 0.01);
    Samples out = RenderSweep({.fromHz = 500.0,
                               .toHz = 1500.0,
                               .seconds = 0.1,
                               .glideSeconds = 0.1,
                               .attack = 0.06,
                               .decay = 1.0,
                               .gain = 0.6f});
    // Lines up the ends of swell and sweep: 4410 frames less 3969 starts the swell 441 frames, or
    // 10 ms, in. The comparison keeps the unsigned subtraction from wrapping round when the swell
    // is the longer one.
    const std::size_t offset = out.size() > swell.size() ? out.size() - swell.size() : 0;
    MixInto(out, swell, offset, 0.7f);
    const Samples tick = RenderSweep({.wave = Wave::Triangle,
                                      .fromHz = 1800.0,
                                      .toHz = 900.0,
                                      .seconds = 0.04,
                                      .glideSeconds = 0.03,
                                      .decay = 0.01});
    // Enters 5 ms before the sweep and swell end together at 0.1 s, so it covers their stop.
    MixInto(out, tick, Frames(0.095), 0.6f);
    out.resize(std::min(out.size(), Frames(0.145)));
    FinishEffect(out, 0.7f);
    return out;
}

Samples Pop() {
    // The pitch rises almost two octaves in 35 ms while the level is already falling with a 25 ms
    // time constant, so the rise is heard and the held top note mostly is not.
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
