// The generated clips against the mix they are made for: each at its level,
// the push sounds short enough for a fast hand, the impacts heard on a
// phone's speaker, "go" a punch that rises, and the head's flight filled.
#include "tools/GeneratedSounds.h"

#include "content/AudioContent.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/services/Services.h"
#include "soundgen/Catalogue.h"
#include "soundgen/Levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace soundtest {
namespace {

using soundgen::ClipLevel;
using soundgen::MixerGroup;

// What a phone's speaker plays: a high-pass at 400 Hz.
constexpr double kPhoneSpeakerHz = 400.0;

bool IsSpoken(const std::string& name) {
    for (const soundgen::Phrase& phrase : soundgen::Phrases())
        if (name == phrase.name)
            return true;
    return false;
}

// A clip's loudness by its group's measure: a piece of music as a whole, an
// effect at its loudest 400 ms.
double LoudnessOf(const ClipLevel& level, const Signal& clip) {
    return level.group == MixerGroup::Music ? IntegratedLoudness(clip, clip.Whole())
                                            : MaxMomentaryLoudness(clip, clip.Whole());
}

TEST(MixLevels, EveryClipSitsAtItsLevelOrAtTheCeilingBelowIt) {
    // The encoder moves the level a little; a clip whose peak would pass the
    // ceiling stays under its target.
    constexpr double kSlackLu = 0.7;
    constexpr float kCeiling = 0.891f; // -1 dBFS
    constexpr float kAtTheCeiling = 0.75f;
    for (const ClipLevel& level : soundgen::ClipLevels()) {
        SCOPED_TRACE(level.name);
        const std::optional<Signal> clip = ReadSound(level.name);
        ASSERT_TRUE(clip.has_value());
        const float peak = Peak(*clip);
        EXPECT_LE(peak, kCeiling);
        if (!level.levelledWith.empty())
            continue; // an intro plays at its loop's gain
        const double lufs = LoudnessOf(level, *clip);
        EXPECT_LE(lufs, level.TargetLufs() + kSlackLu);
        // A loop shares its gain with its intro: the louder peak of the two
        // holds them both.
        float pairPeak = peak;
        for (const ClipLevel& intro : soundgen::ClipLevels())
            if (intro.levelledWith == level.name)
                if (const std::optional<Signal> introClip = ReadSound(intro.name))
                    pairPeak = std::max(pairPeak, Peak(*introClip));
        if (pairPeak < kAtTheCeiling) {
            EXPECT_GE(lufs, level.TargetLufs() - kSlackLu) << "peak " << Decibels(peak) << " dB";
        }
    }
}

TEST(MixLevels, EveryClipOfTheGameHasALevelAndTheCataloguesLengthIsItsOwn) {
    // The silent run times its one-shots by the catalogue when no files are
    // there: it keeps to the clips' real lengths.
    constexpr double kSlackSeconds = 0.02;
    bopple::Services services;
    bopple::ClipLibrary& clips = services.audio.Clips();
    bopple::RegisterClipCatalogue(clips);
    EXPECT_EQ(clips.Count(), soundgen::ClipLevels().size()) << "a clip without a level";
    for (const ClipLevel& level : soundgen::ClipLevels()) {
        SCOPED_TRACE(level.name);
        const std::string path = "sound/" + level.name;
        ASSERT_TRUE(clips.Has(path));
        const std::optional<Signal> clip = ReadSound(level.name);
        ASSERT_TRUE(clip.has_value());
        // A spoken word's length is the speech synthesiser's.
        if (IsSpoken(level.name))
            continue;
        EXPECT_NEAR(clips.Load(path)->lengthSeconds, clip->Seconds(), kSlackSeconds);
    }
}

TEST(MixLevels, PushSoundsAreOverBeforeTheNextPushAndUnderTheMusic) {
    // Players push every 0.15-0.17 s; two stars come every 0.25 s.
    struct Case {
        const char* name;
        double longestSeconds;
    };
    const Case cases[] = {{"correct", 0.12}, {"reverse", 0.15}, {"star_get", 0.25}};
    const double music = soundgen::GroupTargetLufs(MixerGroup::Music);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Signal> clip = ReadSound(c.name);
        ASSERT_TRUE(clip.has_value());
        EXPECT_LE(clip->Seconds(), c.longestSeconds);
        EXPECT_LE(MaxMomentaryLoudness(*clip, clip->Whole()), music - 3.0);
    }
}

// A player who mashes the wrong button ten times a second hears each
// "incorrect" whole: it is over within 0.15 s, so no more copies of it sound
// at once than the mixer lets through before it fades the oldest.
TEST(MixLevels, IncorrectIsHeardWholeAtTenWrongPushesASecond) {
    constexpr double kLongestSeconds = 0.15;
    constexpr double kPushSeconds = 0.1;
    const std::optional<Signal> clip = ReadSound("incorrect");
    ASSERT_TRUE(clip.has_value());
    EXPECT_LE(clip->Seconds(), kLongestSeconds);
    const double atOnce = std::ceil(clip->Seconds() / kPushSeconds);
    EXPECT_LE(atOnce, static_cast<double>(bopple::CopyLimit{}.copies));
}

// The two voices that speak over other sounds stand out of them: "level up"
// over the fanfare that starts with it, "congratulations" over the
// completion screen's fireworks (two at a time, which is as many as the
// mixer lets sound at once).
TEST(MixLevels, TheVoicesStandSixLuAboveWhatPlaysUnderThem) {
    constexpr double kMarginLu = 6.0;
    struct Case {
        const char* voice;
        const char* under;
        int copiesUnder;
    };
    for (const Case c :
         {Case{"level_up", "bopple_game_victory", 1}, Case{"congratulations", "fireworks", 2}}) {
        SCOPED_TRACE(c.voice);
        const std::optional<Signal> voice = ReadSound(c.voice);
        const std::optional<Signal> under = ReadSound(c.under);
        ASSERT_TRUE(voice && under);
        const double spoken = IntegratedLoudness(*voice, voice->Whole());
        // Copies that do not line up add their power.
        const double bed = IntegratedLoudness(*under, under->FirstSeconds(voice->Seconds())) +
                           10.0 * std::log10(static_cast<double>(c.copiesUnder));
        std::printf("%s %.2f LUFS over %s %.2f LUFS\n", c.voice, spoken, c.under, bed);
        EXPECT_GE(spoken - bed, kMarginLu);
    }
}

TEST(MixLevels, CorrectPlaysBothItsNotesInItsFirst90Milliseconds) {
    const std::optional<Signal> clip = ReadSound("correct");
    ASSERT_TRUE(clip.has_value());
    const Spectrum start(*clip, clip->FirstSeconds(0.09));
    // E6 (1319 Hz), then C6 (1047 Hz): each holds a good share of the start.
    EXPECT_GT(start.Share(1280.0, 1360.0), 0.15);
    EXPECT_GT(start.Share(1010.0, 1090.0), 0.15);
    // After the two notes only their tails are left.
    EXPECT_LT(Rms(*clip, clip->Between(0.09, clip->Seconds())),
              0.5 * Rms(*clip, clip->FirstSeconds(0.09)));
}

TEST(MixLevels, ImpactsKeepTheirLoudnessOnAPhoneSpeaker) {
    constexpr double kLongestLossDb = 4.0;
    for (const char* name :
         {"hit", "incorrect", "explosion", "hanadi", "hanadi_forward", "hanadi_goback", "you_win",
          "you_lose", "player_one_win", "player_two_win", "game_over", "bopple_game_victory",
          "fireworks", "level_up", "congratulations", "pop", "getdialog"}) {
        SCOPED_TRACE(name);
        const std::optional<Signal> clip = ReadSound(name);
        ASSERT_TRUE(clip.has_value());
        const double loss = HighPassLossDb(*clip, kPhoneSpeakerHz);
        std::printf("%s loses %.2f dB through a %.0f Hz high-pass\n", name, loss, kPhoneSpeakerHz);
        EXPECT_LE(loss, kLongestLossDb);
    }
}

TEST(MixLevels, GoIsTheCountdownsPunchAndRises) {
    const std::optional<Signal> go = ReadSound("go");
    const std::optional<Signal> ready = ReadSound("ready");
    ASSERT_TRUE(go && ready);
    EXPECT_GE(IntegratedLoudness(*go, go->Whole()),
              IntegratedLoudness(*ready, ready->Whole()) + 2.0);
    // The voice's pitch where the word starts and where it ends: the first
    // and the last 60 ms with a clear pitch, of those loud enough to be the
    // word rather than its echo.
    constexpr double kWindow = 0.06;
    double loudest = 0.0;
    for (double at = 0.0; at + kWindow <= go->Seconds(); at += kWindow / 2)
        loudest = std::max(loudest, Rms(*go, go->Between(at, at + kWindow)));
    double first = 0.0, last = 0.0;
    for (double at = 0.0; at + kWindow <= go->Seconds(); at += kWindow / 2) {
        const Span window = go->Between(at, at + kWindow);
        const double pitch =
            Rms(*go, window) > 0.5 * loudest ? Fundamental(*go, window, 80.0, 500.0) : 0.0;
        if (pitch <= 0.0)
            continue;
        first = first > 0.0 ? first : pitch;
        last = pitch;
    }
    std::printf("go: %.0f Hz, then %.0f Hz\n", first, last);
    ASSERT_GT(first, 0.0);
    EXPECT_GE(last, 0.98 * first) << "the word rises or holds, never falls";
}

TEST(MixLevels, TheHeadsGoBackFillsItsFlightAndRecedes) {
    // The head flies for five seconds from 0.4 s after the burst begins.
    const std::optional<Signal> clip = ReadSound("hanadi_goback");
    ASSERT_TRUE(clip.has_value());
    EXPECT_GE(clip->Seconds(), 4.5);
    EXPECT_LE(clip->Seconds(), 5.0);
    const double loudest = Peak(*clip);
    for (double at = 0.2; at + 0.25 <= 4.4; at += 0.25) {
        SCOPED_TRACE(at);
        EXPECT_GT(Decibels(Rms(*clip, clip->Between(at, at + 0.25))), Decibels(loudest) - 36.0)
            << "a silence in the flight";
    }
    EXPECT_LT(Rms(*clip, clip->Between(3.4, 4.4)), 0.7 * Rms(*clip, clip->Between(0.5, 1.5)))
        << "further off, quieter";
}

} // namespace
} // namespace soundtest
