/*
 * Turns sound files into float samples and measures their level, loudness, spectrum, timing and
 * fit against other sound. Read makes a Signal, and At and Between turn seconds into sample ranges
 * for the measures. Loudness takes two stages: K-weighted squares become the powers of overlapping
 * blocks, then GatedLoudness gates those. RunMeter builds such blocks piece by piece, carrying its
 * filters and sums from one Add to the next, while the free functions keep nothing between calls.
 * Locate matches thinned copies first, then the full-rate samples near that match.
 */
#include "support/SoundAnalysis.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace bopple::test {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Must stay a power of two, as Fft halves its way through the data. At 48000 Hz a bin is 48000 /
// 4096, about 11.7 Hz wide.
constexpr std::size_t kFftSize = 4096;
// A finite floor in place of log10(0), which is minus infinity, so that levels of silence can
// still be subtracted and compared.
constexpr double kSilenceDb = -200.0;

std::optional<Signal> Read(const std::filesystem::path& file, bool mix) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in)
        return std::nullopt;
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<float> all(static_cast<std::size_t>(info.frames) * channels);
    // Decoding can give fewer frames than the header promised, so the signal is sized by what was
    // read and not by info.frames.
    const sf_count_t frames = sf_readf_float(in, all.data(), info.frames);
    sf_close(in);
    Signal signal;
    signal.rate = info.samplerate;
    signal.samples.assign(static_cast<std::size_t>(std::max<sf_count_t>(frames, 0)), 0.0f);
    for (std::size_t i = 0; i < signal.samples.size(); ++i) {
        if (!mix) {
            signal.samples[i] = all[i * channels];
            continue;
        }
        // Samples are interleaved, and the mix is the mean of the channels, so it cannot go past
        // the loudest of them: 0.8 and 0.4 in stereo give 0.6.
        for (std::size_t c = 0; c < channels; ++c)
            signal.samples[i] += all[i * channels + c] / static_cast<float>(channels);
    }
    return signal;
}

using soundgen::Biquad;

} // namespace

namespace {

std::vector<double> KWeightedSquares(const Signal& signal, Span span) {
    // A fresh filter for every call, fed in order from the span's start, so sound before the span
    // has no effect on the result.
    KWeighting weighting(signal.rate);
    std::vector<double> squares;
    span.end = std::min(span.end, signal.samples.size());
    for (std::size_t i = span.begin; i < span.end; ++i)
        squares.push_back(weighting.Square(signal.samples[i]));
    return squares;
}

// The mean square of each 400 ms block, blocks 100 ms apart.
std::vector<double> BlockPowers(const Signal& signal, Span span) {
    const std::vector<double> squares = KWeightedSquares(signal, span);
    const auto block = static_cast<std::size_t>(0.4 * signal.rate);
    const auto hop = static_cast<std::size_t>(0.1 * signal.rate);
    std::vector<double> powers;
    // A rate below 10 gives a hop of 0, with which the loop below would never move on.
    if (squares.empty() || hop == 0)
        return powers;
    // A sound shorter than a block is one block as long as it is.
    if (squares.size() < block) {
        double sum = 0.0;
        for (double square : squares)
            sum += square;
        powers.push_back(sum / static_cast<double>(squares.size()));
        return powers;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < block; ++i)
        sum += squares[i];
    // The sum slides along instead of being taken anew: each hop adds the samples that enter the
    // block and drops those that leave. One second at 48000 Hz has blocks of 19200 samples
    // starting at 0, 4800 and so on to 28800, which makes seven. A tail too short for another full
    // hop is left out.
    for (std::size_t at = 0;; at += hop) {
        // Adding and subtracting can leave a rounding error just below zero after loud sound, and
        // a power must not be negative.
        powers.push_back(std::max(0.0, sum) / static_cast<double>(block));
        if (at + hop + block > squares.size())
            break;
        for (std::size_t i = at; i < at + hop; ++i)
            sum += squares[i + block] - squares[i];
    }
    return powers;
}

double LoudnessOf(double power) {
    return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : kSilenceDb;
}

// An in-place forward radix-2 transform without scaling. The size must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the samples in bit-reversed order. j counts like i but carries from the top bit down:
    // with n = 8, i = 3 (011) meets j = 6 (110). Swapping only when i < j keeps a pair from being
    // swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Joins transforms of half the length into ones of `length`, doubling until one covers
    // everything; w is the twiddle factor, turned by `step` for each k.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * kPi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

} // namespace

std::size_t Signal::At(double seconds) const {
    // Negative times are raised to 0 before the cast, since a negative double has no valid
    // unsigned value. The result can equal samples.size(), so it serves as the end of a range but
    // is not always a sample that can be read.
    const double index = std::max(0.0, std::round(seconds * rate));
    return std::min(samples.size(), static_cast<std::size_t>(index));
}

Span Signal::Between(double fromSeconds, double toSeconds) const {
    const std::size_t begin = At(fromSeconds);
    // Times given the wrong way round make an empty span at `begin`, never one that ends before it
    // starts.
    return {begin, std::max(begin, At(toSeconds))};
}

std::optional<Signal> ReadFirstChannel(const std::filesystem::path& file) {
    return Read(file, false);
}

std::optional<Signal> ReadMono(const std::filesystem::path& file) {
    return Read(file, true);
}

bool WriteFloatWav(const std::filesystem::path& file, const Signal& signal) {
    SF_INFO info{};
    info.samplerate = signal.rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out)
        return false;
    const auto frames = static_cast<sf_count_t>(signal.samples.size());
    const bool written = sf_writef_float(out, signal.samples.data(), frames) == frames;
    // The close comes first in the condition so that it also happens after a short write; its own
    // failure counts too, as data may still be flushed there.
    return sf_close(out) == 0 && written;
}

double Decibels(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : kSilenceDb;
}

// An empty range, or one past the samples, gives 0, which Decibels turns into the silence floor.
// The squares are summed in double so that long ranges keep their precision.
double Rms(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    end = std::min(end, samples.size());
    if (begin >= end)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

double Rms(const Signal& signal, Span span) {
    return Rms(signal.samples, span.begin, span.end);
}

float Peak(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    float peak = 0.0f;
    for (std::size_t i = begin; i < std::min(end, samples.size()); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

float Peak(const Signal& signal, Span span) {
    return Peak(signal.samples, span.begin, span.end);
}

float Peak(const Signal& signal) {
    return Peak(signal, signal.Whole());
}

std::size_t CountAtOrPast(const Signal& signal, Span span, float level) {
    std::size_t count = 0;
    for (std::size_t i = span.begin; i < std::min(span.end, signal.samples.size()); ++i)
        count += std::abs(signal.samples[i]) >= level ? 1 : 0;
    return count;
}

float LargestStep(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    float largest = 0.0f;
    // Starts at the second sample, so the step into the range from the sample before it does not
    // count, and a range of one sample gives 0.
    for (std::size_t i = begin + 1; i < std::min(end, samples.size()); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

float LargestStep(const Signal& signal, Span span) {
    return LargestStep(signal.samples, span.begin, span.end);
}

double IntegratedLoudness(const Signal& signal, Span span) {
    return GatedLoudness(BlockPowers(signal, span));
}

// Both IntegratedLoudness and RunMeter::Levels end here, so whole signals and recordings fed in
// pieces meet the same gate.
double GatedLoudness(const std::vector<double>& powers) {
    return soundgen::GatedLufs(powers);
}

RunMeter::RunMeter(int rate) : rate_(rate) {}

// A label's filter, part-filled hop and last hops live on between calls, so the pieces may be cut
// anywhere. Pieces of one label with other labels between them are joined as if they followed on
// directly.
void RunMeter::Add(const std::string& label, const float* samples, std::size_t count,
                   std::size_t stride) {
    auto it = labels_.find(label);
    if (it == labels_.end())
        it = labels_.emplace(label, Label(rate_)).first;
    Label& l = it->second;
    const auto hop = static_cast<std::size_t>(0.1 * rate_);
    for (std::size_t i = 0; i < count; ++i) {
        const float sample = samples[i * stride];
        const float size = std::abs(sample);
        peak_ = std::max(peak_, size);
        l.peak = std::max(l.peak, size);
        if (size >= 1.0f)
            ++atOrPastFullScale_;
        l.hopSum += l.weighting.Square(sample);
        ++l.samples;
        if (++l.inHop < hop)
            continue;
        // A 400 ms block ends every 100 ms.
        l.hops[l.hopCount++ % 4] = l.hopSum;
        l.hopSum = 0.0;
        l.inHop = 0;
        // The first block needs four full hops, 19200 samples at 48000 Hz; after that every hop
        // completes one. A label with less sound has no block at all, unlike in BlockPowers, which
        // makes a short one.
        if (l.hopCount >= 4)
            l.blocks.push_back((l.hops[0] + l.hops[1] + l.hops[2] + l.hops[3]) /
                               static_cast<double>(4 * hop));
    }
}

std::map<std::string, RunMeter::Level> RunMeter::Levels() const {
    std::map<std::string, Level> levels;
    // Samples of an unfinished hop count in the seconds and the peak but not yet in the loudness.
    // Nothing is reset, so Add may go on afterwards.
    for (const auto& [label, l] : labels_)
        levels[label] = {static_cast<double>(l.samples) / rate_, GatedLoudness(l.blocks), l.peak};
    return levels;
}

double MaxMomentaryLoudness(const Signal& signal, Span span) {
    const std::vector<double> powers = BlockPowers(signal, span);
    // No gate applies here. Without blocks the power is 0, which LoudnessOf turns into the silence
    // floor.
    const double top = powers.empty() ? 0.0 : *std::max_element(powers.begin(), powers.end());
    return LoudnessOf(top);
}

Signal HighPassed(const Signal& signal, double hertz) {
    // The bilinear transform bends frequencies, and the tangent makes up for it so that the corner
    // lands on `hertz`. That must lie below half the rate, where the tangent runs off to infinity.
    const double k = std::tan(kPi * hertz / signal.rate);
    // This Q gives the Butterworth response, about 3 dB down at the corner. Dividing by a0 scales
    // the filter so that its leading feedback coefficient is 1; the b values add up to 0, which
    // removes any constant offset.
    const double q = std::sqrt(0.5);
    const double a0 = 1.0 + k / q + k * k;
    Biquad filter;
    filter.b0 = 1.0 / a0;
    filter.b1 = -2.0 / a0;
    filter.b2 = 1.0 / a0;
    filter.a1 = 2.0 * (k * k - 1.0) / a0;
    filter.a2 = (1.0 - k / q + k * k) / a0;
    Signal out{{}, signal.rate};
    out.samples.reserve(signal.samples.size());
    for (float s : signal.samples)
        out.samples.push_back(static_cast<float>(filter.Step(s)));
    return out;
}

// Positive when the filter takes level away: a clip whose RMS is halved loses about 6 dB. Silence
// gives 0, the floor less itself.
double HighPassLossDb(const Signal& signal, double hertz) {
    return Decibels(Rms(signal, signal.Whole())) -
           Decibels(Rms(HighPassed(signal, hertz), signal.Whole()));
}

std::size_t FirstSounding(const std::vector<float>& samples, std::size_t from, float threshold) {
    for (std::size_t i = from; i < samples.size(); ++i)
        if (std::abs(samples[i]) >= threshold)
            return i;
    return samples.size();
}

double FirstLoudSeconds(const Signal& signal, float fraction) {
    // With a fraction of at most 1 the peak itself passes, so a sample is found. In silence the
    // threshold is 0 and the very first sample passes, giving 0 seconds.
    const std::size_t at = FirstSounding(signal.samples, 0, fraction * Peak(signal));
    return signal.Seconds(static_cast<double>(at));
}

std::vector<Span> SoundingSpans(const std::vector<float>& samples, std::size_t minGap,
                                float threshold) {
    std::vector<Span> spans;
    std::size_t quietRun = 0;
    bool open = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) >= threshold) {
            // A short gap is taken into the current span, a long one starts another. With minGap 3
            // and sound at samples 0, 1, 4 and 9, the two quiet samples before 4 are bridged and
            // the four before 9 are not: [0, 5) and [9, 10). `open` makes the first sound start a
            // span even after a short silence, when there is no last span to extend.
            if (!open || quietRun >= minGap)
                spans.push_back({i, i + 1});
            spans.back().end = i + 1;
            open = true;
            quietRun = 0;
        } else {
            ++quietRun;
        }
    }
    return spans;
}

std::size_t LongestQuietRun(const std::vector<float>& samples, std::size_t begin, std::size_t end,
                            float threshold) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (std::size_t i = begin; i < std::min(end, samples.size()); ++i) {
        run = std::abs(samples[i]) < threshold ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

double QuietestWindowRms(const std::vector<float>& samples, std::size_t begin, std::size_t end,
                         std::size_t window) {
    // This start value comes back unchanged when not even one window fits. A shorter rest at the
    // end is not measured, and `window` must be above 0 because it is also the step.
    double quietest = 1e9;
    for (std::size_t at = begin; at + window <= std::min(end, samples.size()); at += window)
        quietest = std::min(quietest, Rms(samples, at, at + window));
    return quietest;
}

double Frequency(const std::vector<float>& samples, std::size_t begin, std::size_t end, int rate) {
    std::size_t crossings = 0;
    // A tone changes sign twice a cycle, so 880 changes in a second mean 440 Hz. Zero counts as
    // positive, so touching zero from above is no crossing.
    for (std::size_t i = begin + 1; i < std::min(end, samples.size()); ++i)
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f))
            ++crossings;
    const double seconds = static_cast<double>(end - begin) / rate;
    return static_cast<double>(crossings) / 2.0 / seconds;
}

double Fundamental(const Signal& signal, Span span, double lowHz, double highHz) {
    span.end = std::min(span.end, signal.samples.size());
    // The lags to try are periods in samples: at 48000 Hz, 80 to 400 Hz means lags from 600 down
    // to 120.
    const auto shortest = static_cast<std::size_t>(signal.rate / highHz);
    const auto longest = static_cast<std::size_t>(signal.rate / lowHz);
    if (span.Length() < 2 * longest)
        return 0.0;
    // The same n serves every lag, so that all of them compare equally many samples and x[i + lag]
    // stays inside the span even at the longest lag.
    const std::size_t n = span.Length() - longest;
    const float* x = signal.samples.data() + span.begin;
    double best = 0.0;
    std::size_t bestLag = 0;
    for (std::size_t lag = shortest; lag <= longest; ++lag) {
        double dot = 0.0, a = 0.0, b = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            dot += static_cast<double>(x[i]) * x[i + lag];
            a += static_cast<double>(x[i]) * x[i];
            b += static_cast<double>(x[i + lag]) * x[i + lag];
        }
        // Dividing by the energy of both stretches makes this a match of shape, so a note that
        // dies away still scores high.
        const double correlation = a > 0.0 && b > 0.0 ? dot / std::sqrt(a * b) : 0.0;
        // A tone also matches itself at two or three periods; on an exact tie the strict
        // comparison keeps the shorter lag, and so the higher frequency.
        if (correlation > best) {
            best = correlation;
            bestLag = lag;
        }
    }
    // Whole-sample lags make the answer coarse: a 440 Hz tone at 48000 Hz peaks at lag 109 and
    // reads as about 440.4 Hz.
    return best > 0.5 && bestLag > 0 ? static_cast<double>(signal.rate) / bestLag : 0.0;
}

// Half the bins are enough, since the upper half of a real signal's transform mirrors the lower.
// Frames are summed and not averaged, so Power grows with the span's length, while Share divides
// that out.
Spectrum::Spectrum(const Signal& signal, Span span) : power_(kFftSize / 2, 0.0) {
    binHz_ = static_cast<double>(signal.rate) / static_cast<double>(kFftSize);
    span.end = std::min(span.end, signal.samples.size());
    const auto addFrame = [&](std::size_t start, std::size_t count) {
        std::vector<std::complex<double>> frame(kFftSize);
        for (std::size_t i = 0; i < count; ++i) {
            // The window spans `count` and not the whole frame, so a short span fades out at its
            // own end before the zero padding starts.
            const double window = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) /
                                                       static_cast<double>(count));
            frame[i] = signal.samples[start + i] * window;
        }
        Fft(frame);
        for (std::size_t k = 0; k < power_.size(); ++k)
            power_[k] += std::norm(frame[k]);
    };
    if (span.Length() <= kFftSize) {
        addFrame(span.begin, span.Length());
        return;
    }
    // Frames overlap by half, so sound faded at one frame's edge lies near the middle of its
    // neighbour. A span of 10000 samples gets frames at 0, 2048 and 4096; what lies past 8192 is
    // left out.
    for (std::size_t start = span.begin; start + kFftSize <= span.end; start += kFftSize / 2)
        addFrame(start, kFftSize);
}

double Spectrum::Power(double lowHz, double highHz) const {
    double sum = 0.0;
    for (std::size_t k = 0; k < power_.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz_;
        if (hz >= lowHz && hz < highHz)
            sum += power_[k];
    }
    return sum;
}

double Spectrum::Share(double lowHz, double highHz) const {
    // Starting at 20 Hz keeps a constant offset out of the total, and 1e9 simply means no upper
    // limit. Keep lowHz at 20 or above for a share that cannot pass 1.
    const double total = Power(20.0, 1e9);
    return total > 0.0 ? Power(lowHz, highHz) / total : 0.0;
}

std::vector<double> Spectrum::OctaveLevelsDb() const {
    std::vector<double> levels;
    // Eight bands, the last from 8000 to 16000 Hz. The tiny addend makes an empty band -120 dB
    // instead of minus infinity.
    for (double low = 62.5; low < 16000.0; low *= 2.0)
        levels.push_back(10.0 * std::log10(Power(low, 2.0 * low) + 1e-12));
    return levels;
}

double DrumHitsPerSecond(const Signal& signal) {
    // A fourth difference rises 24 dB an octave: it keeps the cymbals' and
    // the snare's noise and all but drops the bass and the tune.
    constexpr std::size_t kFrame = 512;
    const std::vector<float>& x = signal.samples;
    std::vector<double> high;
    double whole = 0.0;
    // Starts at 4 because the difference reaches back four samples.
    for (std::size_t start = 4; start + kFrame <= x.size(); start += kFrame) {
        double energy = 0.0;
        for (std::size_t i = start; i < start + kFrame; ++i) {
            const double h = x[i] - 4.0 * x[i - 1] + 6.0 * x[i - 2] - 4.0 * x[i - 3] + x[i - 4];
            energy += h * h;
            whole += static_cast<double>(x[i]) * x[i];
        }
        high.push_back(energy);
    }
    if (high.size() < 5)
        return 0.0;
    // The mean energy of a frame before the difference is taken, as the yardstick for whether a
    // burst is loud in this clip.
    const double meanFrame = whole / static_cast<double>(high.size());
    int hits = 0;
    for (std::size_t i = 4; i < high.size(); ++i) {
        const double before = (high[i - 1] + high[i - 2] + high[i - 3] + high[i - 4]) / 4.0;
        // Four times the mean of four frames is their sum, so a hit must outdo the last four
        // together. Noise that starts and holds steady therefore counts once: its second frame no
        // longer beats a sum that includes the first. The second test drops faint bursts after
        // near silence, where almost anything is a jump.
        if (high[i] > 4.0 * before && high[i] > 0.25 * meanFrame)
            ++hits;
    }
    return hits / signal.Seconds();
}

std::vector<float> Thin(const std::vector<float>& samples, std::size_t begin, std::size_t end,
                        std::size_t factor) {
    end = std::min(end, samples.size());
    std::vector<float> out;
    if (begin >= end)
        return out;
    out.reserve((end - begin) / factor);
    // Full blocks only: 10 samples at factor 4 give two outputs and the last two samples are
    // dropped. `factor` must be above 0.
    for (std::size_t at = begin; at + factor <= end; at += factor) {
        float sum = 0.0f;
        for (std::size_t i = at; i < at + factor; ++i)
            sum += samples[i];
        out.push_back(sum / static_cast<float>(factor));
    }
    return out;
}

std::vector<float> PlayedAtRate(const std::vector<float>& clip, double rate) {
    std::vector<float> out;
    if (clip.size() < 2)
        return out;
    // Counting from size - 1 keeps clip[i + 1] inside the clip: 101 samples at rate 2 give 50
    // outputs, the last read at 98. The check above also keeps the subtraction from wrapping on an
    // empty clip, and `rate` must be positive.
    const auto count = static_cast<std::size_t>(static_cast<double>(clip.size() - 1) / rate);
    out.resize(count);
    for (std::size_t n = 0; n < count; ++n) {
        const double at = static_cast<double>(n) * rate;
        const auto i = static_cast<std::size_t>(at);
        const auto f = static_cast<float>(at - static_cast<double>(i));
        out[n] = clip[i] + (clip[i + 1] - clip[i]) * f;
    }
    return out;
}

Match BestMatch(const std::vector<float>& window, const std::vector<float>& reference,
                std::size_t first, std::size_t last) {
    Match best;
    const std::size_t n = window.size();
    if (n == 0 || reference.size() < n)
        return best;
    // The last offset at which the window still fits whole. If `first` lies beyond it nothing is
    // tried, and the default correlation of -2, below any real one, comes back.
    last = std::min(last, reference.size() - n);
    double windowEnergy = 0.0;
    for (float s : window)
        windowEnergy += static_cast<double>(s) * s;
    // The reference's energy under the window, slid along.
    double energy = 0.0;
    for (std::size_t i = first; i < first + n && i < reference.size(); ++i)
        energy += static_cast<double>(reference[i]) * reference[i];
    const float* w = window.data();
    for (std::size_t offset = first; offset <= last; ++offset) {
        const float* r = reference.data() + offset;
        double dot = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            dot += static_cast<double>(w[i]) * r[i];
        const double scale = std::sqrt(windowEnergy * energy);
        // Silence on either side scores 0. So does an energy that rounding has pushed below zero,
        // because its square root is not a number and fails the comparison.
        const double correlation = scale > 0.0 ? dot / scale : 0.0;
        if (correlation > best.correlation)
            best = {offset, correlation};
        // Moves the energy on by one offset: the sample that enters the window is added, the one
        // that leaves is taken off.
        if (offset + n < reference.size())
            energy += static_cast<double>(r[n]) * r[n] - static_cast<double>(r[0]) * r[0];
    }
    return best;
}

Match BestMatch(const std::vector<float>& window, const std::vector<float>& reference) {
    // Checked here because the subtraction for the last offset would wrap round if the reference
    // were the shorter.
    return reference.size() < window.size()
               ? Match{}
               : BestMatch(window, reference, 0, reference.size() - window.size());
}

Match Locate(const std::vector<float>& recording, std::size_t begin, std::size_t length,
             const std::vector<float>& reference, std::size_t factor) {
    if (begin + length > recording.size())
        return Match{};
    // Thinning both sides cuts the offsets and the work at each by about `factor`: with 8, some 64
    // times fewer products.
    const std::vector<float> thinWindow = Thin(recording, begin, begin + length, factor);
    const std::vector<float> thinReference = Thin(reference, 0, reference.size(), factor);
    const Match coarse = BestMatch(thinWindow, thinReference);
    // Below -1 means that no offset was tried, for instance because the window thinned to nothing,
    // so there is no place to refine.
    if (coarse.correlation < -1.0)
        return coarse;
    const std::vector<float> window(recording.begin() + static_cast<std::ptrdiff_t>(begin),
                                    recording.begin() +
                                        static_cast<std::ptrdiff_t>(begin + length));
    // The true offset may fall between thinned blocks, so two blocks either side are searched:
    // coarse offset 100 at factor 8 gives 784 to 816. The lower end stops at 0 to avoid unsigned
    // wrap, and BestMatch trims the upper one.
    const std::size_t centre = coarse.offset * factor;
    const std::size_t radius = 2 * factor;
    return BestMatch(window, reference, centre > radius ? centre - radius : 0, centre + radius);
}

} // namespace bopple::test
