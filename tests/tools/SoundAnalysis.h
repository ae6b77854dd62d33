#pragma once
// Reading the generated sound files and measuring them: levels, bands,
// transients and how two stretches of sound join.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace soundtest {

struct Clip {
    std::vector<float> samples; // mono
    int rate = 0;
    double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// The folder the build writes the sounds into.
std::string SoundFolder();

// NAME.ogg (or the WAV fallback NAME.wav) from the sound folder, mixed to
// mono; nothing if neither is there or readable.
std::optional<Clip> ReadSound(const std::string& name);

// A stretch of a clip, in frames.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};
Span FirstSeconds(const Clip& clip, double seconds);
Span LastSeconds(const Clip& clip, double seconds);

float Rms(const Clip& clip, Span span);
float Peak(const Clip& clip);

// The largest |x[i+1] - x[i]| inside the span.
float LargestStep(const Clip& clip, Span span);

// The power spectrum of a span, summed over Hann-windowed FFT frames (a
// span shorter than one frame is one zero-padded frame).
class Spectrum {
public:
    Spectrum(const Clip& clip, Span span);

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
double DrumHitsPerSecond(const Clip& clip);

// The time of the first sample at least `fraction` of the peak.
double FirstLoudSeconds(const Clip& clip, float fraction);

} // namespace soundtest
