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

#include <gtest/gtest.h>

#include <algorithm>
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

struct RunLevels {
    bool ran = false;
    bool finished = false;
    double seconds = 0.0;
    float peak = 0.0f;
    std::size_t atOrPastFullScale = 0;
    std::map<std::string, RunMeter::Level> states;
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
    game.onMix = [&](const float* stereo, std::size_t frames) {
        meter.Add(StateName(GState::GetCurrentState()), stereo, frames, 2);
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

} // namespace
} // namespace bopple
