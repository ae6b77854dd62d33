/*
 * Makes the game's voice from either recorded speech or bare text. For text, VocalJingle boils the
 * words down to vowels, sings each one through three resonant filters, lays the syllables end to
 * end and bends the pitch of the whole. The result then goes through ShapeAnnouncer, the same
 * chain that speech takes, so both come out alike. The chain depends on its order: levels are
 * evened out first, echo and reverb ring into added silence, and trimming, fades and the final
 * level come last.
 */
#include "Announcer.h"

#include "Effects.h"
#include "Envelope.h"
#include "Filter.h"
#include "Noise.h"
#include "Oscillator.h"

#include <array>
#include <cctype>
#include <cmath>
#include <vector>

namespace soundgen {

namespace {

constexpr double kPitchUp = 1.12; // two semitones

// One vowel as three resonances; hz and gain are read with the same index.
struct Formants {
    std::array<double, 3> hz;
    std::array<float, 3> gain;
};

Formants VowelFormants(char vowel) {
    switch (vowel) {
    case 'a': return {{800.0, 1200.0, 2500.0}, {1.0f, 0.6f, 0.25f}};
    case 'e': return {{500.0, 1900.0, 2500.0}, {1.0f, 0.5f, 0.3f}};
    case 'i':
    case 'y': return {{300.0, 2300.0, 3000.0}, {1.0f, 0.45f, 0.3f}};
    case 'o': return {{500.0, 800.0, 2500.0}, {1.0f, 0.7f, 0.15f}};
    default: return {{350.0, 700.0, 2400.0}, {1.0f, 0.5f, 0.15f}}; // u
    }
}

bool IsVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// The first vowel of each vowel group: "congratulations" is o a u a io.
std::vector<char> Syllables(const std::string& text) {
    // 'y' counts as a vowel wherever it stands, so "Player" has the single group a-y-e and gives
    // just 'a', while "Ready" gives e and y.
    std::vector<char> vowels;
    bool inGroup = false;
    for (char raw : text) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
        if (IsVowel(c)) {
            if (!inGroup)
                vowels.push_back(c);
            inGroup = true;
        } else {
            inGroup = false;
        }
    }
    // Text without a vowel still gets one syllable, so the jingle is never empty.
    if (vowels.empty())
        vowels.push_back('a');
    return vowels;
}

Samples SungSyllable(char vowel, double midi, double seconds, bool last, std::uint32_t seed) {
    const Formants formants = VowelFormants(vowel);
    std::array<StateVariableFilter, 3> filters;
    for (std::size_t f = 0; f < 3; ++f)
        filters[f].Set(formants.hz[f], 6.0);
    Oscillator buzz(Wave::Saw);
    Noise breath(seed);
    const Adsr env{0.015, 0.2, 0.8, 0.05};
    // The release has to fit inside the buffer: the note is let go early enough to die away before
    // the last frame.
    const double held = seconds - env.release;
    Samples out(Frames(seconds), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The bend below is in semitones: 0 up to the middle of the syllable, then climbing to 2 *
        // 0.5 = 1 at its end.
        const double t = Seconds(i);
        // The last syllable rises at its end, like a shout of joy.
        const double bend = last ? 2.0 * std::max(0.0, t - 0.5 * seconds) / seconds : 0.0;
        const double vibrato = 0.15 * std::sin(2.0 * kPi * 5.5 * t);
        const float source = buzz.Next(MidiToHz(midi + bend + vibrato)) + 0.1f * breath.Next();
        float voiced = 0.0f;
        for (std::size_t f = 0; f < 3; ++f)
            voiced += filters[f].Process(source).band * formants.gain[f];
        // A consonant's breath at the start of the syllable.
        const float consonant =
            t < 0.03 ? breath.Next() * 0.3f * static_cast<float>(1.0 - t / 0.03) : 0.0f;
        out[i] = (voiced * 0.3f + consonant) * static_cast<float>(env.At(t, held));
    }
    return out;
}

} // namespace

Samples ShapeAnnouncer(const Samples& spoken) {
    // Read 1.12 times as fast, one second of speech shrinks to about 0.89 s.
    Samples out = Resample(spoken, kPitchUp);
    HighPass(out, 110.0);
    BoostBand(out, 3000.0, 0.9, 0.45f); // presence
    Normalise(out, 0.9f);
    // The threshold is an absolute level, so the normalising above has to come first; otherwise a
    // quiet voice would slip under it.
    Compress(
        out,
        {.thresholdDb = -20.0f, .ratio = 4.0f, .attack = 0.002, .release = 0.08, .makeupDb = 8.0f});
    SoftLimit(out, 0.8f);
    // Echo and reverb work within the length they are given, so the silence is added for their
    // tails; TrimSilence then cuts what they leave unused.
    out.resize(out.size() + Frames(0.45), 0.0f);
    Echo(out, 0.095, 0.2f, 0.22f);
    Reverb(out, {.roomSize = 0.35, .damping = 0.5, .wet = 0.1f});
    TrimSilence(out, 0.003f, 0.02);
    FadeIn(out, 0.004);
    FadeOut(out, 0.04);
    Normalise(out, 0.9f);
    return out;
}

Samples GlideUp(const Samples& samples, double semitones) {
    if (semitones == 0.0 || samples.size() < 2)
        return samples;
    const double length = static_cast<double>(samples.size() - 1);
    Samples out;
    // Each step is the reading speed at that point: 1 at the start and, for 3 semitones, nearly
    // 2^(3/12) = 1.19 at the end. Because `at` stays below the last index, samples[i + 1] is
    // always in range.
    for (double at = 0.0; at < length;) {
        const auto i = static_cast<std::size_t>(at);
        const auto f = static_cast<float>(at - static_cast<double>(i));
        out.push_back(samples[i] + (samples[i + 1] - samples[i]) * f);
        at += std::pow(2.0, semitones / 12.0 * at / length);
    }
    return out;
}

Samples VocalJingle(const std::string& text, double riseSemitones) {
    const std::vector<char> syllables = Syllables(text);
    const double chord[] = {0.0, 4.0, 7.0, 12.0};
    Samples sung;
    double at = 0.0;
    // "Congratulations!" has five syllables, sung on 58, 62, 65, 70 and finally 58 + 0 + 7 = 65;
    // they last 4 * 0.15 + 0.38 = 0.98 s before gliding and shaping.
    for (std::size_t i = 0; i < syllables.size(); ++i) {
        const bool last = i + 1 == syllables.size();
        const double seconds = last ? 0.38 : 0.15;
        // Two semitones under the key of C: the announcer's shaping lifts it.
        const double midi = 58.0 + chord[i % 4] + (last ? 7.0 : 0.0);
        MixInto(sung,
                SungSyllable(syllables[i], midi, seconds, last,
                             0x5eedu + static_cast<std::uint32_t>(i)),
                Frames(at));
        at += seconds;
    }
    // The glide comes before the shaping, so it bends the dry voice and not its echoes.
    return ShapeAnnouncer(GlideUp(sung, riseSemitones));
}

} // namespace soundgen
