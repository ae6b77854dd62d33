/*
 * Checks the mixer's snapshot blends, mute and decibel conversions. The fixture owns a whole test
 * world because blends advance with its frames: 15 frames are a quarter of a second. Most tests
 * start a blend, run frames and read the result through GroupGain, which already includes Master
 * and the mute. One test follows the gain on through a playing source to its voice in the silent
 * backend.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentBackend.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace bopple {
namespace {

constexpr float kNear = 1e-5f;

struct AudioMixerTest : ::testing::Test {
    test::TestWorld world;
    // This refers into the world's services, so world has to be declared before it.
    AudioMixer& mixer = world.services.audio.Mixer();
    const MixerSnapshot normal{"Default", {{"Master", 1.0f}, {"Music", 1.0f}, {"SE", 1.0f}}};
    // Master is left out on purpose: the tests expect it to stay at 1 while the two groups under
    // it go to 0.
    const MixerSnapshot mute{"Mute", {{"Music", 0.0f}, {"SE", 0.0f}}};

    void SetUp() override { world.RunFrames(3); }

    void ExpectGains(float master, float music, float se) {
        EXPECT_NEAR(mixer.GroupGain("Master"), master, kNear);
        EXPECT_NEAR(mixer.GroupGain("Music"), music, kNear);
        EXPECT_NEAR(mixer.GroupGain("SE"), se, kNear);
    }
};

TEST_F(AudioMixerTest, StartsAtFullGain) {
    ExpectGains(1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(mixer.IsTransitioning());
}

TEST_F(AudioMixerTest, ABlendIsHalfwayAtAQuarterSecondAndThereAtHalfASecond) {
    // The weights put everything on mute; normal takes part with weight 0 and must not pull the
    // result.
    mixer.TransitionToSnapshots({&mute, &normal}, {1.0f, 0.0f}, 0.5f);
    EXPECT_TRUE(mixer.IsTransitioning());
    // Starting a timed blend changes no gain by itself; the first change comes with a frame.
    ExpectGains(1.0f, 1.0f, 1.0f);
    world.RunFrames(15);
    ExpectGains(1.0f, 0.5f, 0.5f);
    world.RunFrames(15);
    EXPECT_FALSE(mixer.IsTransitioning());
    // Compared exactly, unlike the halfway point: a finished blend has to land on its target, with
    // no rounding residue that would leave a group faintly audible.
    EXPECT_EQ(mixer.GroupGain("SE"), 0.0f);
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
    world.RunFrames(30);
    ExpectGains(1.0f, 0.0f, 0.0f);
}

TEST_F(AudioMixerTest, ANewBlendStartsFromWhereTheMixerIs) {
    mixer.TransitionToSnapshots({&mute}, {1.0f}, 0.5f);
    world.RunFrames(15);
    // The first blend is halfway, at 0.5. The second covers the remaining 0.5 in half a second, so
    // after 15 frames the gain is 0.5 + 0.5 * 0.5 = 0.75.
    mixer.TransitionToSnapshots({&mute, &normal}, {0.0f, 1.0f}, 0.5f);
    ExpectGains(1.0f, 0.5f, 0.5f);
    world.RunFrames(15);
    ExpectGains(1.0f, 0.75f, 0.75f);
    world.RunFrames(15);
    EXPECT_EQ(mixer.GroupGain("SE"), 1.0f);
}

TEST_F(AudioMixerTest, WeightsBlendSnapshotsRelativeToTheirSum) {
    struct Case {
        std::vector<float> weights;
        float se;
    };
    // The gain is normal's share of the sum, as mute contributes 0: weights 2 and 6 give 6 / 8 =
    // 0.75, the same as 0.25 and 0.75.
    const Case cases[] = {
        {{0.25f, 0.75f}, 0.75f},
        {{2.0f, 6.0f}, 0.75f},
        {{1.0f, 1.0f}, 0.5f},
        {{0.0f, 3.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weights[0]) + " / " + std::to_string(c.weights[1]));
        // A blend of zero length applies at once, so each case starts from mute and cannot pass on
        // the gains of the one before.
        mixer.TransitionToSnapshots({&mute, &normal}, {1.0f, 0.0f}, 0.0f);
        mixer.TransitionToSnapshots({&mute, &normal}, c.weights, 0.0f);
        ExpectGains(1.0f, c.se, c.se);
    }
}

TEST_F(AudioMixerTest, BlendsWithoutAnyWeightChangeNothing) {
    // Starting from mute makes a wrong move visible: the blends below name normal, which would
    // raise the groups to 1.
    mixer.TransitionToSnapshots({&mute}, {1.0f}, 0.0f);
    mixer.TransitionToSnapshots({&normal, &normal}, {0.0f, 0.0f}, 0.5f);
    // The whole weight sits on the null snapshot, so once that is skipped the usable weights sum
    // to 0.
    mixer.TransitionToSnapshots({nullptr, &normal}, {1.0f, 0.0f}, 0.5f);
    mixer.TransitionToSnapshots({}, {}, 0.5f);
    EXPECT_FALSE(mixer.IsTransitioning());
    ExpectGains(1.0f, 0.0f, 0.0f);
    // A null snapshot is skipped; the others are blended.
    mixer.TransitionToSnapshots({nullptr, &normal}, {1.0f, 1.0f}, 0.0f);
    ExpectGains(1.0f, 1.0f, 1.0f);
}

TEST_F(AudioMixerTest, AGroupIsHeardThroughMaster) {
    // SE is heard at 0.5 * 0.5 = 0.25. Music is not in this snapshot, so its own gain stays 1 and
    // it is heard at Master's 0.5.
    const MixerSnapshot half{"Half", {{"Master", 0.5f}, {"SE", 0.5f}}};
    mixer.TransitionToSnapshots({&half}, {1.0f}, 0.0f);
    ExpectGains(0.5f, 0.5f, 0.25f);
    EXPECT_NEAR(mixer.GroupGain("Voice"), 0.5f, kNear); // no such group: straight to Master
}

TEST_F(AudioMixerTest, MuteHoldsEveryGroupSilentWhileSnapshotsMoveOnUnderneath) {
    mixer.SetMasterMuted(true);
    EXPECT_TRUE(mixer.IsMasterMuted());
    ExpectGains(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(mixer.GroupGain("Voice"), 0.0f);

    // A snapshot blend while muted stays silent, and is where it got to when
    // the player unmutes.
    mixer.TransitionToSnapshots({&mute, &normal}, {1.0f, 0.0f}, 0.5f);
    // The blend keeps its own time under the mute: 15 of its 30 frames pass here, which is why
    // unmuting shows 0.5 and not 1.
    world.RunFrames(15);
    ExpectGains(0.0f, 0.0f, 0.0f);
    mixer.SetMasterMuted(false);
    ExpectGains(1.0f, 0.5f, 0.5f);

    // Muting again is immediate, with no fade.
    mixer.SetMasterMuted(true);
    ExpectGains(0.0f, 0.0f, 0.0f);
}

TEST_F(AudioMixerTest, APlayingSourceIsSentSilenceWhileMutedAndItsVolumeAfter) {
    AudioServer& audio = world.services.audio;
    const AudioClip& clip = audio.Clips().Register("sound/hum", 10.0);
    AudioSource& source = world.scene.CreateObject("speaker").AddComponent<AudioSource>();
    source.volume = 0.5f;
    source.SetClip(&clip);
    source.Play();
    // The cast to a reference throws std::bad_cast if the world's backend is another type.
    const auto& silent = dynamic_cast<const SilentBackend&>(audio.Backend());
    ASSERT_EQ(silent.VoiceCount(), 1u);
    // Voice ids start at 1, and this is the first source in a new world.
    const SilentBackend::Voice* voice = silent.Find(1);
    ASSERT_NE(voice, nullptr);
    EXPECT_NEAR(voice->params.gain, 0.5f, kNear);

    mixer.SetMasterMuted(true);
    // The voice gets its new gain when a frame runs, so each mute change needs one before the
    // check. The source itself keeps playing throughout.
    world.RunFrames(1);
    EXPECT_EQ(voice->params.gain, 0.0f);
    EXPECT_TRUE(source.IsPlaying());
    mixer.SetMasterMuted(false);
    world.RunFrames(1);
    EXPECT_NEAR(voice->params.gain, 0.5f, kNear);
}

TEST(Decibels, ConvertToAndFromLinearGain) {
    struct Case {
        float decibels;
        float gain;
    };
    // Gain is 10^(dB / 20): -20 dB gives 10^-1 = 0.1, and 6.0206 dB gives about 2.
    const Case cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {6.0206f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(GainFromDecibels(c.decibels), c.gain, 1e-4f);
        EXPECT_NEAR(DecibelsFromGain(c.gain), c.decibels, 1e-3f);
    }
    // Silence is a floor in both directions: levels at or below it become exactly 0, and gains too
    // small for it, such as 1e-9 (-180 dB), become the floor and not minus infinity.
    EXPECT_EQ(GainFromDecibels(kSilenceDecibels), 0.0f);
    EXPECT_EQ(GainFromDecibels(-120.0f), 0.0f);
    EXPECT_EQ(DecibelsFromGain(0.0f), kSilenceDecibels);
    EXPECT_EQ(DecibelsFromGain(1e-9f), kSilenceDecibels);
}

} // namespace
} // namespace bopple
