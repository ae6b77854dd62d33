// The generated sound files: every clip the game plays is there, sounds, and
// has the shape its use needs (short effects, voices in the voice band).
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

// The kind picks the limits a sound is held to: effects and words have caps on length and start
// delay, words must also lie in the voice band, and music gets only the checks made on every
// sound.
enum class Kind { Effect, LongEffect, Spoken, Music };

struct Sound {
    const char* name;
    Kind kind;
};

// Has to match the game's catalogue exactly, as the first test compares both count and names. A
// clip added there needs a row here, with the bare name: the tests add the "sound/" prefix, and
// ReadSound the extension.
const std::vector<Sound>& AllSounds() {
    static const std::vector<Sound> kSounds = {
        {"click", Kind::Effect},
        {"close", Kind::Effect},
        {"getdialog", Kind::Effect},
        {"getdialog_2", Kind::Effect},
        {"star_get", Kind::Effect},
        {"correct", Kind::Effect},
        {"incorrect", Kind::Effect},
        {"reverse", Kind::Effect},
        {"pop", Kind::Effect},
        {"hit", Kind::Effect},
        {"hanadi", Kind::Effect},
        {"hanadi_forward", Kind::Effect},
        {"hanadi_goback", Kind::LongEffect},
        {"explosion", Kind::LongEffect},
        {"fireworks", Kind::LongEffect},
        {"bopple_game_victory", Kind::LongEffect},
        {"ready", Kind::Spoken},
        {"go", Kind::Spoken},
        {"you_win", Kind::Spoken},
        {"you_lose", Kind::Spoken},
        {"player_one_win", Kind::Spoken},
        {"player_two_win", Kind::Spoken},
        {"game_over", Kind::Spoken},
        {"congratulations", Kind::Spoken},
        {"level_up", Kind::Spoken},
        {"bopple_game_title", Kind::Music},
        {"bopple_game_player_select_CGCG", Kind::Music},
        {"bopple_game_play_intro", Kind::Music},
        {"bopple_game_play_loop", Kind::Music},
        {"bopple_zibzibstage_intro", Kind::Music},
        {"bopple_zibzibstage_loop", Kind::Music},
    };
    return kSounds;
}

// Keeps the order of AllSounds. A kind given twice would return its sounds twice.
std::vector<Sound> OfKind(std::initializer_list<Kind> kinds) {
    std::vector<Sound> sounds;
    for (const Sound& sound : AllSounds())
        for (Kind kind : kinds)
            if (sound.kind == kind)
                sounds.push_back(sound);
    return sounds;
}

TEST(SoundFiles, EveryClipOfTheGamesCatalogueIsGenerated) {
    bopple::Services services;
    bopple::ClipLibrary& clips = services.audio.Clips();
    bopple::RegisterClipCatalogue(clips);
    // With no name repeated in the list, equal counts and every name found mean that neither side
    // has a clip the other lacks.
    EXPECT_EQ(clips.Count(), AllSounds().size());
    for (const Sound& sound : AllSounds())
        EXPECT_TRUE(clips.Has(std::string("sound/") + sound.name)) << sound.name;
}

TEST(SoundFiles, EverySoundExistsAndIsNotSilent) {
    for (const Sound& sound : AllSounds()) {
        SCOPED_TRACE(sound.name);
        const std::optional<Signal> clip = ReadSound(sound.name);
        // An ASSERT leaves the whole test, which the dereferences below need; the sounds after a
        // missing one are then not looked at.
        ASSERT_TRUE(clip.has_value()) << "missing in " << SoundFolder();
        EXPECT_EQ(clip->rate, 44100);
        EXPECT_GT(clip->Seconds(), 0.05);
        // 0.02 is about 34 dB below full scale, and the peak limit of 0.1 is 20 dB below.
        EXPECT_GT(Rms(*clip, {0, clip->samples.size()}), 0.02f);
        EXPECT_GT(Peak(*clip), 0.1f);
        // Lossy decoding to floats can overshoot full scale, so the written sound needs some
        // headroom to pass.
        EXPECT_LE(Peak(*clip), 1.0f);
    }
}

TEST(SoundFiles, EffectsAndWordsAreShortStartAtOnceAndEndQuietly) {
    for (const Sound& sound : OfKind({Kind::Effect, Kind::LongEffect, Kind::Spoken})) {
        SCOPED_TRACE(sound.name);
        const std::optional<Signal> clip = ReadSound(sound.name);
        ASSERT_TRUE(clip.has_value());
        const double limit = sound.kind == Kind::LongEffect ? 5.0
                             : sound.kind == Kind::Spoken   ? 3.0
                                                            : 2.0;
        EXPECT_LT(clip->Seconds(), limit);
        // A button's sound must not lag behind the press.
        const double startLimit = sound.kind == Kind::Spoken ? 0.1 : 0.03;
        // The start is the first sample at a tenth of the clip's own peak, so a quiet sound is
        // judged like a loud one; 0.03 s is 1323 frames at 44100 Hz.
        EXPECT_LT(FirstLoudSeconds(*clip, 0.1f), startLimit);
        // Nothing is cut off in the middle of a sound.
        EXPECT_LT(Rms(*clip, clip->LastSeconds(0.01)), 0.02f);
        // The level above can miss a jump on the very last sample: 0.4 there after 440 silent
        // frames gives an RMS of only 0.4 / 21, about 0.019.
        EXPECT_LT(std::fabs(clip->samples.back()), 0.02f);
    }
}

TEST(SoundFiles, WordsSoundInTheVoiceBand) {
    for (const Sound& sound : OfKind({Kind::Spoken})) {
        SCOPED_TRACE(sound.name);
        const std::optional<Signal> clip = ReadSound(sound.name);
        ASSERT_TRUE(clip.has_value());
        const Spectrum spectrum(*clip, {0, clip->samples.size()});
        // Shares are of the power from 20 Hz up, so up to 40% may still fall outside the band,
        // such as in hiss above 3800 Hz.
        EXPECT_GT(spectrum.Share(250.0, 3800.0), 0.6);
        EXPECT_LT(spectrum.Share(20.0, 100.0), 0.05);
        EXPECT_GT(clip->Seconds(), 0.3);
    }
}

// What an effect sounds like, roughly: its length and the shape of its
// spectrum relative to its own loudest octave.
struct Fingerprint {
    double seconds = 0.0;
    std::vector<double> octaves;
};

// Taking the loudest octave as 0 dB makes the print independent of volume: a quieter copy of a
// sound gets the same one.
Fingerprint FingerprintOf(const Signal& clip) {
    Fingerprint print;
    print.seconds = clip.Seconds();
    print.octaves = Spectrum(clip, {0, clip.samples.size()}).OctaveLevelsDb();
    double loudest = -1e9;
    for (double level : print.octaves)
        loudest = std::max(loudest, level);
    for (double& level : print.octaves)
        level = std::max(level - loudest, -60.0);
    return print;
}

TEST(SoundFiles, NoTwoEffectsSoundAlike) {
    const std::vector<Sound> effects = OfKind({Kind::Effect, Kind::LongEffect});
    std::vector<Fingerprint> prints;
    for (const Sound& sound : effects) {
        const std::optional<Signal> clip = ReadSound(sound.name);
        ASSERT_TRUE(clip.has_value()) << sound.name;
        prints.push_back(FingerprintOf(*clip));
    }
    for (std::size_t a = 0; a < effects.size(); ++a) {
        for (std::size_t b = a + 1; b < effects.size(); ++b) {
            double distance = 0.0;
            for (std::size_t k = 0; k < prints[a].octaves.size(); ++k)
                distance += std::fabs(prints[a].octaves[k] - prints[b].octaves[k]);
            // The mean over the octaves, so with eight bands the differences must add up to more
            // than 24 dB to pass the limit of 3.
            distance /= static_cast<double>(prints[a].octaves.size());
            const double lengthRatio = std::max(prints[a].seconds, prints[b].seconds) /
                                       std::min(prints[a].seconds, prints[b].seconds);
            // Either difference is enough. Lengths of 1.0 s and 1.3 s pass even with equal
            // spectra, while 1.0 s and 1.2 s need the spectra to differ.
            EXPECT_TRUE(distance > 3.0 || lengthRatio > 1.25)
                << effects[a].name << " and " << effects[b].name << " differ by " << distance
                << " dB an octave and a length ratio of " << lengthRatio;
        }
    }
}

} // namespace
} // namespace soundtest
