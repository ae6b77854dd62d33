// One run heard through a real sound device, as a player hears it: OpenAL
// Soft's wave driver (its limiter off, its samples floats) records the game
// paced to the wall clock while the built-in players go from the title
// through the face select and the countdown into a versus match and mash.
// What the loopback device's mixes show (MixTest) holds here too:
//   - the recording stays under -1 dBFS;
//   - each screen's loudness is within a few LU of the others';
//   - in Play the music is heard under the mashing: the play intro fits the
//     recording well (for music and pushes that do not go together, the
//     squared correlation is the music's share of the power: at least a
//     third is the music no more than 3 dB under the pushes).
#include "sound/RecordedGame.h"
#include "support/SoundAnalysis.h"
#include "support/TempFolder.h"
#include "support/WaveDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bopple {
namespace {

namespace fs = std::filesystem;
using test::RecordedGame;
using test::RunMeter;
using test::Signal;

constexpr std::uint64_t kSeed = 1;
// Mashing in Play this long (the play intro is 3.2 s).
constexpr double kMashingSeconds = 3.6;
// Full scale less 1 dB; screens within 4 LU of each other.
constexpr float kPeakCeiling = 0.891f;
constexpr double kStateSpreadLu = 4.0;
// The music's share of the power in Play, as a correlation: 1/3 of the power
// is the music at 3 dB under the rest.
constexpr double kMusicHeardFit = 0.577;
// The windows matched against the intro, and where in Play they are taken:
// from the first push on, clear of the intro's end.
constexpr double kWindowSeconds = 0.3;
constexpr double kFromSeconds = 0.6;
constexpr double kToSeconds = 2.8;
constexpr std::size_t kThinFactor = 10;
constexpr int kLimitFrames = 3000;

// OpenAL Soft reads its drivers and configuration once a process, at its
// first call (the other sound tests' loopback mixes included), so the wave
// driver is set up as the test program starts.
const fs::path& WaveFile() {
    static const test::TempFolder folder("recorded-run");
    static const fs::path file = [] {
        const fs::path wav = folder / "versus.wav";
        test::UseWaveDriver(wav);
        return wav;
    }();
    return file;
}
[[maybe_unused]] const fs::path& kWaveDriverSetUp = WaveFile();

// The clip behind a `music` trace line's intro.
std::string IntroOf(const std::string& line) {
    const std::string key = "\"intro\":\"";
    const std::size_t at = line.find(key);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + key.size();
    return line.substr(from, line.find('"', from) - from);
}

TEST(RecordedRun, AVersusMatchThroughAWaveDeviceKeepsHeadroomLevelScreensAndTheMusicHeard) {
    const fs::path& wav = WaveFile();

    // Each frame's state, and where its end falls in the recording.
    struct Moment {
        double wallEnd;
        std::string state;
    };
    std::vector<Moment> moments;
    double playFrom = -1.0;
    std::string intro;
    {
        RecordedGame game(kSeed, RecordedGame::Device::Wave);
        if (!game.deviceOpen)
            GTEST_SKIP() << "OpenAL Soft's wave driver did not open a device writing " << wav;
        game.Autoplay(AutoPlayer::Mode::Versus, kSeed);
        double playAt = -1.0;
        for (int i = 0; i < kLimitFrames; ++i) {
            game.RunFrame();
            const State state = GState::GetCurrentState();
            moments.push_back({game.frames.back().wallEnd, StateName(state)});
            if (state == State::Play && playAt < 0.0) {
                playAt = game.services.clock.FrameTime();
                playFrom = game.frames.back().wallBegin;
            }
            if (playAt >= 0.0 && game.services.clock.FrameTime() >= playAt + kMashingSeconds)
                break;
        }
        ASSERT_GE(playAt, 0.0) << "the players never got to a match";
        EXPECT_EQ(GState::GetCurrentState(), State::Play) << "the match ended early";
        EXPECT_FALSE(game.EventsOf("push").empty()) << "nobody pushed";
        const std::vector<std::string> music = game.EventsOf("music");
        ASSERT_FALSE(music.empty());
        intro = IntroOf(music.back());
    }

    const std::optional<Signal> heard = test::ReadFirstChannel(wav);
    ASSERT_TRUE(heard) << "cannot read the recording " << wav;
    const Signal& recording = *heard;

    RunMeter meter(recording.rate);
    std::size_t from = 0;
    for (const Moment& moment : moments) {
        const std::size_t to = recording.At(moment.wallEnd);
        if (to > from)
            meter.Add(moment.state, recording.samples.data() + from, to - from, 1);
        from = std::max(from, to);
    }
    std::printf("peak %.2f dBFS\n", test::Decibels(meter.Peak()));
    EXPECT_LE(meter.Peak(), kPeakCeiling);
    const std::map<std::string, RunMeter::Level> levels = meter.Levels();
    for (const auto& [state, level] : levels)
        std::printf("%-16s %5.1f s %7.2f LUFS\n", state.c_str(), level.seconds, level.lufs);
    const test::ScreenSpread spread = test::SpreadOfScreens(levels);
    ASSERT_FALSE(spread.loudest.empty());
    EXPECT_LE(spread.lu, kStateSpreadLu) << spread.loudest << " against " << spread.quietest;

    const std::optional<Signal> introClip =
        test::ReadFirstChannel(fs::path(BOPPLE_BUILT_ASSETS) / "sound" / (intro + ".ogg"));
    ASSERT_TRUE(introClip) << "the play music " << intro << " cannot be decoded";
    std::vector<double> fits;
    for (double at = playFrom + kFromSeconds; at + kWindowSeconds <= playFrom + kToSeconds;
         at += kWindowSeconds)
        fits.push_back(test::Locate(recording.samples, recording.At(at),
                                    recording.At(kWindowSeconds), introClip->samples, kThinFactor)
                           .correlation);
    ASSERT_FALSE(fits.empty());
    std::sort(fits.begin(), fits.end());
    const double median = fits[fits.size() / 2];
    std::printf("the play intro fits the mashing at %.3f (median of %zu windows)\n", median,
                fits.size());
    EXPECT_GE(median, kMusicHeardFit) << "the music is buried under the pushes";
}

} // namespace
} // namespace bopple
