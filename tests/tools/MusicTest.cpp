// The generated music: loops that join without a click, intros of whole bars
// that run on into their loops, and in every piece a bass, a tune and drums.
#include "tools/GeneratedSounds.h"

#include "content/AudioContent.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace soundtest {
namespace {

struct Piece {
    const char* loop;
    const char* intro; // nullptr: none
    double bpm;
    int loopBars;
    int introBars;
};

const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> kPieces = {
        {"bopple_game_title", nullptr, 120.0, 8, 0},
        {"bopple_game_player_select_CGCG", nullptr, 160.0, 8, 0},
        {"bopple_game_play_loop", "bopple_game_play_intro", 150.0, 8, 2},
        {"bopple_zibzibstage_loop", "bopple_zibzibstage_intro", 200.0, 8, 2},
    };
    return kPieces;
}

double BarSeconds(const Piece& piece) {
    return 4.0 * 60.0 / piece.bpm;
}

constexpr double kEdge = 0.05;      // how much of each side of a join is looked at
constexpr float kSmallJump = 0.01f; // a jump this small is never heard

// The jump from the last sample of `before` to the first of `after`, against
// the largest step either makes of itself near the join.
struct Join {
    float jump = 0.0f;
    float largestNearby = 0.0f;
};

Join JoinOf(const Signal& before, const Signal& after) {
    Join join;
    join.jump = std::fabs(after.samples.front() - before.samples.back());
    join.largestNearby = std::max(LargestStep(before, before.LastSeconds(kEdge)),
                                  LargestStep(after, after.FirstSeconds(kEdge)));
    return join;
}

double MeanDifferenceDb(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k)
        sum += std::fabs(a[k] - b[k]);
    return sum / static_cast<double>(a.size());
}

TEST(Music, LoopsAreWholeBarsAndJoinWithoutAClick) {
    for (const Piece& piece : Pieces()) {
        SCOPED_TRACE(piece.loop);
        const std::optional<Signal> loop = ReadSound(piece.loop);
        ASSERT_TRUE(loop.has_value());
        EXPECT_NEAR(loop->Seconds(), piece.loopBars * BarSeconds(piece), 0.001);
        const Join join = JoinOf(*loop, *loop);
        EXPECT_TRUE(join.jump <= join.largestNearby || join.jump < kSmallJump)
            << "jump " << join.jump << ", largest step nearby " << join.largestNearby;
    }
}

TEST(Music, LoopsEndSoundingLikeTheyStart) {
    for (const Piece& piece : Pieces()) {
        SCOPED_TRACE(piece.loop);
        const std::optional<Signal> loop = ReadSound(piece.loop);
        ASSERT_TRUE(loop.has_value());
        // Half a beat either side of the join.
        const double window = 30.0 / piece.bpm;
        const Span start = loop->FirstSeconds(window);
        const Span end = loop->LastSeconds(window);
        EXPECT_LT(MeanDifferenceDb(Spectrum(*loop, start).OctaveLevelsDb(),
                                   Spectrum(*loop, end).OctaveLevelsDb()),
                  8.0);
        const double levelDb = 20.0 * std::log10(Rms(*loop, end) / Rms(*loop, start));
        EXPECT_LT(std::fabs(levelDb), 6.0);
    }
}

TEST(Music, IntrosAreWholeBarsAndRunOnIntoTheirLoops) {
    for (const Piece& piece : Pieces()) {
        if (piece.intro == nullptr)
            continue;
        SCOPED_TRACE(piece.intro);
        const std::optional<Signal> intro = ReadSound(piece.intro);
        const std::optional<Signal> loop = ReadSound(piece.loop);
        ASSERT_TRUE(intro.has_value());
        ASSERT_TRUE(loop.has_value());
        EXPECT_NEAR(intro->Seconds(), piece.introBars * BarSeconds(piece), 0.001);
        const Join join = JoinOf(*intro, *loop);
        EXPECT_TRUE(join.jump <= join.largestNearby || join.jump < kSmallJump)
            << "jump " << join.jump << ", largest step nearby " << join.largestNearby;
        // The intro's last half beat leads into the loop as the loop's own
        // last half beat does.
        const double window = 30.0 / piece.bpm;
        EXPECT_LT(MeanDifferenceDb(Spectrum(*intro, intro->LastSeconds(window)).OctaveLevelsDb(),
                                   Spectrum(*loop, loop->LastSeconds(window)).OctaveLevelsDb()),
                  3.0);
    }
}

TEST(Music, EveryPieceHasABassATuneAndDrums) {
    for (const Piece& piece : Pieces()) {
        for (const char* name : {piece.loop, piece.intro}) {
            if (name == nullptr)
                continue;
            SCOPED_TRACE(name);
            const std::optional<Signal> clip = ReadSound(name);
            ASSERT_TRUE(clip.has_value());
            const Spectrum spectrum(*clip, {0, clip->samples.size()});
            EXPECT_GT(spectrum.Share(20.0, 200.0), 0.15) << "bass";
            EXPECT_GT(spectrum.Share(250.0, 3000.0), 0.15) << "tune";
            EXPECT_GT(spectrum.Share(5000.0, 16000.0), 0.002) << "cymbals";
            // A drum hit every other beat at least.
            EXPECT_GT(DrumHitsPerSecond(*clip), piece.bpm / 120.0) << "drums";
        }
    }
}

TEST(Music, LengthsAreWhatTheGamesCatalogueSays) {
    bopple::Services services;
    bopple::ClipLibrary& clips = services.audio.Clips();
    bopple::RegisterClipCatalogue(clips);
    for (const Piece& piece : Pieces()) {
        for (const char* name : {piece.loop, piece.intro}) {
            if (name == nullptr)
                continue;
            SCOPED_TRACE(name);
            const std::optional<Signal> clip = ReadSound(name);
            const bopple::AudioClip* entry = clips.Load(std::string("sound/") + name);
            ASSERT_TRUE(clip.has_value());
            ASSERT_NE(entry, nullptr);
            EXPECT_NEAR(clip->Seconds(), entry->lengthSeconds, 0.001);
        }
    }
}

} // namespace
} // namespace soundtest
