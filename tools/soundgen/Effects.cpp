/*
 * Works on whole buffers: echo, reverb, compression and filtering. Each call starts with empty
 * delay lines and fresh filters, so nothing carries over from one call to the next, and a tail
 * that runs past the end of the buffer is lost unless silence was appended first. For loops,
 * ProcessPeriodic makes up for that cold start by running a process over two rounds and keeping
 * the second.
 */
#include "Effects.h"

#include "Filter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

void Echo(Samples& samples, double delaySeconds, float feedback, float mix) {
    // At least one frame, as the index below is taken modulo the delay.
    const std::size_t delay = std::max<std::size_t>(1, Frames(delaySeconds));
    Samples line(delay, 0.0f);
    std::size_t at = 0;
    OnePole tone(5000.0);
    for (float& s : samples) {
        // The slot is read before it is overwritten, so it holds the signal from `delay` frames
        // ago. With feedback 0.2 and mix 0.22, the first echo comes at 0.22 and the second at
        // 0.044, each also dulled by the low-pass.
        const float echoed = line[at];
        line[at] = tone.Low(s + echoed * feedback);
        at = (at + 1) % delay;
        s += echoed * mix;
    }
}

namespace {

class Comb {
public:
    explicit Comb(std::size_t length) : buffer_(length, 0.0f) {}
    float Process(float x, float feedback, float damp) {
        const float out = buffer_[at_];
        // A low-pass inside the loop: the higher `damp` is, the faster the treble dies with each
        // round.
        store_ = out * (1.0f - damp) + store_ * damp;
        buffer_[at_] = x + store_ * feedback;
        at_ = (at_ + 1) % buffer_.size();
        return out;
    }

private:
    Samples buffer_;
    std::size_t at_ = 0;
    float store_ = 0.0f;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : buffer_(length, 0.0f) {}
    float Process(float x) {
        const float delayed = buffer_[at_];
        buffer_[at_] = x + delayed * 0.5f;
        at_ = (at_ + 1) % buffer_.size();
        // A single 1 comes out as -1 at once, then as 1, 0.5, 0.25 and so on, one buffer length
        // apart, which thickens the echoes.
        return delayed - x;
    }

private:
    Samples buffer_;
    std::size_t at_ = 0;
};

} // namespace

Samples ReverbOnly(const Samples& samples, const ReverbSettings& settings) {
    // Lengths are in samples, so the echo times shift if the sample rate changes. They differ so
    // that the echoes do not fall together.
    constexpr std::array<std::size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr std::array<std::size_t, 4> kAllPasses = {556, 441, 341, 225};
    std::vector<Comb> combs;
    for (std::size_t length : kCombs)
        combs.emplace_back(length);
    std::vector<AllPass> allPasses;
    for (std::size_t length : kAllPasses)
        allPasses.emplace_back(length);

    // The clamp keeps feedback between 0.7 and 0.98; at 1 or more the combs would never die away.
    // A room size of 0.35 gives 0.798.
    const auto feedback = static_cast<float>(0.7 + 0.28 * std::clamp(settings.roomSize, 0.0, 1.0));
    const auto damp = static_cast<float>(0.4 * std::clamp(settings.damping, 0.0, 1.0));
    Samples room(samples.size(), 0.0f);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Fed in small, because a comb at feedback 0.98 can build up to 1 / (1 - 0.98) = 50 times
        // its input, and eight are summed.
        const float in = samples[i] * 0.015f;
        float sum = 0.0f;
        for (Comb& comb : combs)
            sum += comb.Process(in, feedback, damp);
        for (AllPass& allPass : allPasses)
            sum = allPass.Process(sum);
        room[i] = sum * settings.wet * 3.0f;
    }
    return room;
}

void Reverb(Samples& samples, const ReverbSettings& settings) {
    const Samples room = ReverbOnly(samples, settings);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] += room[i];
}

void Compress(Samples& samples, const CompressorSettings& settings) {
    const double attack = std::exp(-1.0 / (settings.attack * kSampleRate));
    const double release = std::exp(-1.0 / (settings.release * kSampleRate));
    const float makeup = std::pow(10.0f, settings.makeupDb / 20.0f);
    double level = 0.0;
    for (float& s : samples) {
        const double magnitude = std::fabs(s);
        const double coefficient = magnitude > level ? attack : release;
        // Follows the signal quickly upwards by the attack and back down by the release.
        level = coefficient * level + (1.0 - coefficient) * magnitude;
        float gain = 1.0f;
        // The floor keeps the logarithm finite in silence.
        const double levelDb = 20.0 * std::log10(std::max(level, 1e-9));
        if (levelDb > settings.thresholdDb) {
            const double over = levelDb - settings.thresholdDb;
            // With a threshold of -20 dB and ratio 4, a level of -8 dB is 12 over; 12 * (1/4 - 1)
            // = -9 dB leaves it 3 over.
            const double reducedDb = over * (1.0 / settings.ratio - 1.0);
            gain = static_cast<float>(std::pow(10.0, reducedDb / 20.0));
        }
        // Makeup applies below the threshold too, which is what lifts the quiet parts.
        s *= gain * makeup;
    }
}

void LowPass(Samples& samples, double cutoffHz, double q) {
    StateVariableFilter filter(cutoffHz, q);
    for (float& s : samples)
        s = filter.Process(s).low;
}

void HighPass(Samples& samples, double cutoffHz, double q) {
    StateVariableFilter filter(cutoffHz, q);
    for (float& s : samples)
        s = filter.Process(s).high;
}

void BoostBand(Samples& samples, double centreHz, double q, float gain) {
    StateVariableFilter filter(centreHz, q);
    for (float& s : samples)
        s += gain * filter.Process(s).band;
}

// The first round fills the delay lines and filters, so the kept second round begins with the tail
// of its own end and loops without a seam. `process` must not change the length, as the cut is
// made at period.size().
Samples ProcessPeriodic(const Samples& period, const std::function<void(Samples&)>& process) {
    Samples twice(period);
    twice.insert(twice.end(), period.begin(), period.end());
    process(twice);
    return Samples(twice.begin() + static_cast<std::ptrdiff_t>(period.size()), twice.end());
}

} // namespace soundgen
