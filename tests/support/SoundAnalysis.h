#pragma once
// The measures the tests take of sound: a clip the build generated, a tone a
// test wrote, or a recording of the game. One channel at a time, as floats
// in [-1, 1] (louder when a mix goes over full scale with the limiter off).
//
// Levels (RMS, peak, loudness in LUFS after ITU-R BS.1770), the phone
// speaker's 400 Hz high-pass, spectra and drum hits, where sound starts and
// stops, and where a stretch of a recording sits in a clip (normalised
// cross-correlation on signals thinned by a box filter, refined sample by
// sample).
#include "soundgen/Loudness.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bopple::test {

// A stretch of sound: samples [begin, end).
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t Length() const { return end > begin ? end - begin : 0; }
};

// One channel of sound.
struct Signal {
    std::vector<float> samples;
    int rate = 0;

    // The sample at `seconds` (rounded, kept inside the signal).
    std::size_t At(double seconds) const;
    double Seconds(double index) const { return index / rate; }
    double Seconds() const { return rate > 0 ? Seconds(static_cast<double>(samples.size())) : 0.0; }
    Span Whole() const { return {0, samples.size()}; }
    // [from, to) in seconds, kept inside the signal.
    Span Between(double fromSeconds, double toSeconds) const;
    Span FirstSeconds(double seconds) const { return Between(0.0, seconds); }
    Span LastSeconds(double seconds) const { return Between(Seconds() - seconds, Seconds()); }
};

// The first channel of a sound file (Ogg Vorbis, WAV), or all channels mixed
// to one; nothing if it cannot be read.
std::optional<Signal> ReadFirstChannel(const std::filesystem::path& file);
std::optional<Signal> ReadMono(const std::filesystem::path& file);
// Writes a signal as a one-channel 32-bit float WAV file (samples past full
// scale kept, for a person to listen to and look at); false if it cannot.
bool WriteFloatWav(const std::filesystem::path& file, const Signal& signal);

// Levels. Decibels of a linear level; silence is -200 dB.
double Decibels(double level);
double Rms(const std::vector<float>& samples, std::size_t begin, std::size_t end);
double Rms(const Signal& signal, Span span);
float Peak(const std::vector<float>& samples, std::size_t begin, std::size_t end);
float Peak(const Signal& signal, Span span);
float Peak(const Signal& signal);
// Samples whose size is `level` or more.
std::size_t CountAtOrPast(const Signal& signal, Span span, float level);
// The largest change from one sample to the next.
float LargestStep(const std::vector<float>& samples, std::size_t begin, std::size_t end);
float LargestStep(const Signal& signal, Span span);

// BS.1770's K-weighting and its gate, as the sound generator levels clips.
using soundgen::KWeighting;
double GatedLoudness(const std::vector<double>& blockPowers);

// Integrated loudness of a span in LUFS (K-weighted, 400 ms blocks with 75 %
// overlap, the absolute gate at -70 LUFS and the relative one 10 LU below),
// one channel as a mono programme. Too short or silent: -200.
double IntegratedLoudness(const Signal& signal, Span span);
// The loudest 400 ms block's loudness (momentary loudness at its top).
double MaxMomentaryLoudness(const Signal& signal, Span span);

// The peak and the loudness of a long recording fed in pieces, kept by label
// (the game's state it was mixed in); each label's pieces are measured as
// one stretch. Nothing of the recording itself is kept.
class RunMeter {
public:
    explicit RunMeter(int rate);
    // `count` samples, `stride` apart (2 for one channel of stereo).
    void Add(const std::string& label, const float* samples, std::size_t count, std::size_t stride);

    struct Level {
        double seconds = 0.0;
        double lufs = -200.0;
        float peak = 0.0f;
    };
    std::map<std::string, Level> Levels() const;
    float Peak() const { return peak_; }
    std::size_t AtOrPastFullScale() const { return atOrPastFullScale_; }

private:
    struct Label {
        explicit Label(int rate) : weighting(rate) {}
        KWeighting weighting;
        std::array<double, 4> hops{};
        std::size_t hopCount = 0;
        double hopSum = 0.0;
        std::size_t inHop = 0;
        std::size_t samples = 0;
        float peak = 0.0f;
        std::vector<double> blocks;
    };
    int rate_;
    std::map<std::string, Label> labels_;
    float peak_ = 0.0f;
    std::size_t atOrPastFullScale_ = 0;
};

// What a phone's speaker leaves: a second-order Butterworth high-pass.
Signal HighPassed(const Signal& signal, double hertz);
// How many dB of RMS a clip loses through that high-pass.
double HighPassLossDb(const Signal& signal, double hertz);

// Where sound is.
// The first sample at or after `from` whose size reaches `threshold`;
// samples.size() if none.
std::size_t FirstSounding(const std::vector<float>& samples, std::size_t from, float threshold);
// The time of the first sample at least `fraction` of the peak.
double FirstLoudSeconds(const Signal& signal, float fraction);
// The stretches of sound, split where at least `minGap` quiet samples (below
// `threshold`) in a row lie between them.
std::vector<Span> SoundingSpans(const std::vector<float>& samples, std::size_t minGap,
                                float threshold = 1e-3f);
// The most quiet samples in a row within [begin, end).
std::size_t LongestQuietRun(const std::vector<float>& samples, std::size_t begin, std::size_t end,
                            float threshold = 1e-3f);
// The quietest window of `window` samples (windows side by side) in
// [begin, end), by RMS.
double QuietestWindowRms(const std::vector<float>& samples, std::size_t begin, std::size_t end,
                         std::size_t window);
// The frequency of a tone within [begin, end), from its sign changes.
double Frequency(const std::vector<float>& samples, std::size_t begin, std::size_t end, int rate);

// The fundamental of a voice or a tone within a span, by autocorrelation,
// searched between `lowHz` and `highHz`; 0 for a span without a clear one.
double Fundamental(const Signal& signal, Span span, double lowHz, double highHz);

// The power spectrum of a span, summed over Hann-windowed FFT frames (a span
// shorter than one frame is one zero-padded frame).
class Spectrum {
public:
    Spectrum(const Signal& signal, Span span);

    // Power in [lowHz, highHz).
    double Power(double lowHz, double highHz) const;
    // The share of the power from 20 Hz up that lies in [lowHz, highHz).
    double Share(double lowHz, double highHz) const;
    // The power of each octave band from 62.5 Hz to 16 kHz, in dB.
    std::vector<double> OctaveLevelsDb() const;

private:
    std::vector<double> power_;
    double binHz_ = 0.0;
};

// Percussive hits a second: frames of about 12 ms whose noisy top (what a
// 24 dB/octave rise leaves) jumps to four times the frames before it and is
// loud against the whole clip. Plucked and bowed notes hardly count.
double DrumHitsPerSecond(const Signal& signal);

// Matching a recording against a clip.
// [begin, end) thinned by `factor`: each output sample is the mean of a block.
std::vector<float> Thin(const std::vector<float>& samples, std::size_t begin, std::size_t end,
                        std::size_t factor);
// The clip as a source playing it at `rate` (a pitch) sends it: sample n is
// the clip at n * rate, by linear interpolation.
std::vector<float> PlayedAtRate(const std::vector<float>& clip, double rate);

// Where a window of a recording best fits a reference: the offset into the
// reference and the normalised cross-correlation there (1 for the same
// waveform at any level, about 0 for unrelated sound).
struct Match {
    std::size_t offset = 0;
    double correlation = -2.0;
};
// Tries the window at every offset in [first, last] of the reference.
Match BestMatch(const std::vector<float>& window, const std::vector<float>& reference,
                std::size_t first, std::size_t last);
Match BestMatch(const std::vector<float>& window, const std::vector<float>& reference);
// Where [begin, begin + length) of the recording sits in the reference,
// searched thinned by `factor` over the whole reference, then refined at the
// full rate around the thinned match.
Match Locate(const std::vector<float>& recording, std::size_t begin, std::size_t length,
             const std::vector<float>& reference, std::size_t factor);

} // namespace bopple::test
