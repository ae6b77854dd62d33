// The game's mix as a player hears it, measured over whole runs: the
// built-in players play a versus run (two people mashing, four matches) and
// the whole solo ladder, mixed by OpenAL Soft's loopback device with its
// limiter off, so that what would go over full scale shows as samples past
// 1.0. The checks:
//   - no sample reaches -1 dBFS, whoever mashes and whatever bursts;
//   - every screen (game state) sits within a few LU of the others, so no
//     screen jumps out or falls away;
//   - in Play, the music is heard under the mashing: the same run mixed with
//     only the music and with only the effects (the run is the same frame
//     for frame; only the mixer's groups differ) puts the music's loudness
//     near the effects'.
#include "sound/RecordedGame.h"
#include "support/SoundAnalysis.h"

#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace bopple {
namespace {

using test::RecordedGame;
using test::RunMeter;

// Full scale less 1 dB.
constexpr float kPeakCeiling = 0.891f;
// No screen more than this many LU from another.
constexpr double kStateSpreadLu = 4.0;
// The music in Play at most this many LU under the effects.
constexpr double kMusicUnderEffectsLu = 3.0;
// A run that has not finished by then has gone wrong.
constexpr double kVersusLimitSeconds = 600.0;
constexpr double kLadderLimitSeconds = 3600.0;

enum class Heard { Everything, MusicOnly, EffectsOnly };

// What a phone's speaker leaves, fed a piece at a time: a second-order
// Butterworth high-pass at 400 Hz.
class PhoneSpeaker {
public:
    explicit PhoneSpeaker(int rate) {
        constexpr double kHertz = 400.0;
        const double w = 2.0 * 3.14159265358979 * kHertz / rate;
        const double alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
        const double a0 = 1.0 + alpha;
        b0_ = (1.0 + std::cos(w)) / 2.0 / a0;
        b1_ = -(1.0 + std::cos(w)) / a0;
        b2_ = b0_;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    // One channel of `count` frames of stereo, filtered into `out`.
    void Filter(const float* stereo, std::size_t count, std::vector<float>& out) {
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const double x = stereo[2 * i];
            const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
            x2_ = x1_;
            x1_ = x;
            y2_ = y1_;
            y1_ = y;
            out[i] = static_cast<float>(y);
        }
    }

private:
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

struct RunLevels {
    bool ran = false;
    bool finished = false;
    double seconds = 0.0;
    float peak = 0.0f;
    std::size_t atOrPastFullScale = 0;
    std::map<std::string, RunMeter::Level> states;
    // The same, through a phone's speaker.
    std::map<std::string, RunMeter::Level> phoneStates;
};

// One whole run of the built-in players, mixed by the loopback device and
// measured by state.
RunLevels MeasureRun(AutoPlayer::Mode mode, std::uint64_t seed, Heard heard, double limitSeconds) {
    RunLevels levels;
    RecordedGame game(seed, RecordedGame::Device::Loopback);
    if (!game.deviceOpen)
        return levels;
    levels.ran = true;
    game.Autoplay(mode, seed);
    RunMeter meter(RecordedGame::kLoopbackRate);
    RunMeter phone(RecordedGame::kLoopbackRate);
    PhoneSpeaker speaker(RecordedGame::kLoopbackRate);
    std::vector<float> filtered;
    game.onMix = [&](const float* stereo, std::size_t frames) {
        const std::string state = StateName(GState::GetCurrentState());
        meter.Add(state, stereo, frames, 2);
        speaker.Filter(stereo, frames, filtered);
        phone.Add(state, filtered.data(), frames, 1);
    };
    MixerSnapshot only;
    only.name = "one group";
    only.levels = {{"Music", heard == Heard::EffectsOnly ? 0.0f : 1.0f},
                   {"SE", heard == Heard::MusicOnly ? 0.0f : 1.0f}};
    AudioMixer& mixer = game.services.audio.Mixer();
    const auto autoplay = game.beforeFrame;
    game.beforeFrame = [&] {
        if (heard != Heard::Everything)
            mixer.TransitionToSnapshots({&only}, {1.0f}, 0.0f);
        autoplay();
    };
    while (!game.autoplayer->Finished() && game.services.clock.FrameTime() < limitSeconds)
        game.RunFrame();
    levels.finished = game.autoplayer->Finished();
    levels.seconds = game.services.clock.FrameTime();
    levels.peak = meter.Peak();
    levels.atOrPastFullScale = meter.AtOrPastFullScale();
    levels.states = meter.Levels();
    levels.phoneStates = phone.Levels();
    return levels;
}

void Print(const char* what, const RunLevels& run) {
    std::printf("%s: %.0f s, peak %.2f dBFS, %zu samples at or past full scale\n", what,
                run.seconds, test::Decibels(run.peak), run.atOrPastFullScale);
    for (const auto& [state, level] : run.states)
        std::printf("  %-24s %7.1f s %7.2f LUFS, peak %6.2f dBFS\n", state.c_str(), level.seconds,
                    level.lufs, test::Decibels(level.peak));
}

// The peak, and the screens against each other.
void ExpectHeadroomAndLevelScreens(const RunLevels& run) {
    EXPECT_LE(run.peak, kPeakCeiling) << "peak " << test::Decibels(run.peak) << " dBFS";
    EXPECT_EQ(run.atOrPastFullScale, 0u);
    const test::ScreenSpread spread = test::SpreadOfScreens(run.states);
    ASSERT_FALSE(spread.loudest.empty());
    EXPECT_LE(spread.lu, kStateSpreadLu)
        << spread.loudest << " at " << run.states.at(spread.loudest).lufs << " LUFS, "
        << spread.quietest << " at " << run.states.at(spread.quietest).lufs << " LUFS";
}

// In Play, the music alone against the effects alone.
void ExpectMusicHeardInPlay(AutoPlayer::Mode mode, std::uint64_t seed, double limitSeconds) {
    const RunLevels music = MeasureRun(mode, seed, Heard::MusicOnly, limitSeconds);
    const RunLevels effects = MeasureRun(mode, seed, Heard::EffectsOnly, limitSeconds);
    ASSERT_TRUE(music.states.count("Play") && effects.states.count("Play"));
    const double musicLufs = music.states.at("Play").lufs;
    const double effectsLufs = effects.states.at("Play").lufs;
    std::printf("in Play: the music %.2f LUFS, the effects %.2f LUFS\n", musicLufs, effectsLufs);
    EXPECT_GE(musicLufs, effectsLufs - kMusicUnderEffectsLu)
        << "the music is buried under the pushes";
}

TEST(Mix, VersusRunKeepsHeadroomLevelScreensAndTheMusicHeardUnderMashing) {
    constexpr std::uint64_t kSeed = 1;
    const RunLevels run =
        MeasureRun(AutoPlayer::Mode::Versus, kSeed, Heard::Everything, kVersusLimitSeconds);
    if (!run.ran)
        GTEST_SKIP() << "OpenAL Soft's loopback device did not open";
    Print("versus run", run);
    ASSERT_TRUE(run.finished) << "the built-in players did not finish their matches";
    ExpectHeadroomAndLevelScreens(run);
    ExpectMusicHeardInPlay(AutoPlayer::Mode::Versus, kSeed, kVersusLimitSeconds);
}

TEST(Mix, SoloLadderKeepsHeadroomLevelScreensAndTheMusicHeard) {
    constexpr std::uint64_t kSeed = 2;
    const RunLevels run =
        MeasureRun(AutoPlayer::Mode::Solo, kSeed, Heard::Everything, kLadderLimitSeconds);
    if (!run.ran)
        GTEST_SKIP() << "OpenAL Soft's loopback device did not open";
    Print("solo ladder", run);
    ASSERT_TRUE(run.finished) << "the built-in player did not climb the ladder";
    ExpectHeadroomAndLevelScreens(run);
    ExpectMusicHeardInPlay(AutoPlayer::Mode::Solo, kSeed, kLadderLimitSeconds);
}

// The title as a player who leaves it hears it: 20 s of it, at either end
// and in the middle of its random pitch, plain and through a phone's
// speaker, against the other screens of a versus run measured the same way.
TEST(Mix, TheTitleLeftIdleSitsWithTheOtherScreensAtEveryPitchAndOnAPhone) {
    constexpr std::uint64_t kSeed = 1;
    const RunLevels run =
        MeasureRun(AutoPlayer::Mode::Versus, kSeed, Heard::Everything, kVersusLimitSeconds);
    if (!run.ran)
        GTEST_SKIP() << "OpenAL Soft's loopback device did not open";
    ASSERT_TRUE(run.finished);
    for (const float pitch : {0.3f, 0.7f, 1.1f}) {
        RecordedGame game(kSeed, RecordedGame::Device::Loopback);
        ASSERT_TRUE(game.deviceOpen);
        ASSERT_TRUE(game.RunUntilState(State::Title));
        AudioSource* loop = game.manager->sound.BgmLoopAudioSource.Get();
        ASSERT_NE(loop, nullptr);
        loop->SetPitch(pitch);
        RunMeter meter(RecordedGame::kLoopbackRate);
        RunMeter phone(RecordedGame::kLoopbackRate);
        PhoneSpeaker speaker(RecordedGame::kLoopbackRate);
        std::vector<float> filtered;
        game.onMix = [&](const float* stereo, std::size_t frames) {
            meter.Add("Title", stereo, frames, 2);
            speaker.Filter(stereo, frames, filtered);
            phone.Add("Title", filtered.data(), frames, 1);
        };
        game.RunSeconds(20.0);
        ASSERT_EQ(GState::GetCurrentState(), State::Title) << "left idle";
        for (const bool onPhone : {false, true}) {
            std::map<std::string, RunMeter::Level> states = onPhone ? run.phoneStates : run.states;
            states.erase("Title"); // the run's few frames of it
            states["Title"] = (onPhone ? phone : meter).Levels().at("Title");
            Print(onPhone ? "on a phone" : "plain", RunLevels{true, true, 0, 0, 0, states, {}});
            const test::ScreenSpread spread = test::SpreadOfScreens(states);
            EXPECT_LE(spread.lu, kStateSpreadLu)
                << "pitch " << pitch << (onPhone ? " on a phone: " : ": ") << spread.loudest
                << " at " << states.at(spread.loudest).lufs << " LUFS, " << spread.quietest
                << " at " << states.at(spread.quietest).lufs << " LUFS";
        }
    }
}

// A player who stays on the completion screen for a minute hears the
// fireworks go on without piling up past the ceiling.
TEST(Mix, AMinuteOnTheCompletionScreenKeepsItsHeadroom) {
    RecordedGame game(3, RecordedGame::Device::Loopback);
    if (!game.deviceOpen)
        GTEST_SKIP() << "OpenAL Soft's loopback device did not open";
    ASSERT_TRUE(game.RunUntilState(State::Title));
    GState::SetCurrentState(State::GameComplete);
    RunMeter meter(RecordedGame::kLoopbackRate);
    game.onMix = [&](const float* stereo, std::size_t frames) {
        meter.Add(StateName(GState::GetCurrentState()), stereo, frames, 2);
    };
    game.RunSeconds(60.0);
    ASSERT_EQ(GState::GetCurrentState(), State::GameComplete);
    std::printf("completion screen: 60 s, peak %.2f dBFS, %.2f LUFS\n",
                test::Decibels(meter.Peak()), meter.Levels().at("GameComplete").lufs);
    EXPECT_LE(meter.Peak(), kPeakCeiling) << test::Decibels(meter.Peak()) << " dBFS";
}

} // namespace
} // namespace bopple
