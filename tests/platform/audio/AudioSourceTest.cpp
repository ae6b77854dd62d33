/*
 * Checks playback by running a test world frame by frame and comparing each source's state and
 * clip time, the server's counts and the sound trace with times worked out by hand. The world's
 * default backend is silent, so no device is needed and its voices can be read back.
 * AudioSourceTest provides the world, two clips and MakeSource; AudioRegistryTest adds access to
 * the voices and follows sources in and out of the server. Play, Stop and PlayScheduled act at
 * once, while a clip's end or a scheduled start shows after a frame has run.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/SilentBackend.h"
#include "platform/log/Log.h"
#include "support/TestWorld.h"
#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace bopple {
namespace {

// Expected times are counted in these frames, so a clip of one second lasts 60 of them at pitch 1.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kNear = 1e-9;

struct AudioSourceTest : ::testing::Test {
    // The members below refer into world's services, so it has to stay first: it is then built
    // before them and destroyed after them.
    test::TestWorld world;
    AudioServer& audio = world.services.audio;
    test::TraceRecorder trace{world.services.trace};
    const AudioClip& click = audio.Clips().Register("sound/click", 1.0);
    const AudioClip& pop = audio.Clips().Register("sound/pop", 0.3);

    void SetUp() override { world.RunFrames(1); }

    // The scene owns the object and its source; the reference is good until the object is
    // destroyed. A null clip is allowed.
    AudioSource& MakeSource(const AudioClip* clip, std::string name = "speaker") {
        AudioSource& source = world.scene.CreateObject(std::move(name)).AddComponent<AudioSource>();
        source.SetClip(clip);
        return source;
    }
    double Now() const { return world.services.clock.FrameTime(); }
};

TEST_F(AudioSourceTest, ANonLoopingSourceStopsItselfAtLengthOverPitch) {
    struct Case {
        double length;
        float pitch;
        int endFrame; // frames after Play
    };
    // The end frame is length / pitch * 60: 1.0 / 1.5 * 60 = 40, and 0.3 / 1.2 * 60 = 15.
    const Case cases[] = {
        {1.0, 1.0f, 60}, {1.0, 2.0f, 30}, {0.5, 0.5f, 60}, {1.0, 1.5f, 40}, {0.3, 1.2f, 15}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + " pitch " + std::to_string(c.pitch));
        // Each case registers its clip under a name of its own, because the lengths differ.
        const AudioClip& clip =
            audio.Clips().Register("sound/case" + std::to_string(index++), c.length);
        AudioSource& source = MakeSource(&clip);
        source.SetPitch(c.pitch);
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_NEAR(source.Time(), 0.0, kNear);

        // One frame short of the end the source must still play. Time counts seconds of the clip,
        // not of the game, hence the factor of pitch: 29 frames at pitch 2 are about 0.967 s.
        world.RunFrames(c.endFrame - 1);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_NEAR(source.Time(), (c.endFrame - 1) * kFrame * c.pitch, 1e-6);
        EXPECT_EQ(audio.PlayingCount(), 1u);

        world.RunFrames(1);
        EXPECT_FALSE(source.IsPlaying());
        // A source that ran out reads 0 again, just like a stopped one, and does not stay at the
        // clip's length.
        EXPECT_EQ(source.Time(), 0.0);
        EXPECT_EQ(audio.PlayingCount(), 0u);
        // The finished source is removed so that the next case's counts are about its own source
        // alone.
        world.scene.Destroy(source.Object());
    }
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsUntilStopped) {
    AudioSource& source = MakeSource(&click);
    source.loop = true;
    source.Play();
    world.RunFrames(150); // 2.5 s of a 1 s clip
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5, 1e-6);
    // Wrapping round is not a new start.
    EXPECT_EQ(trace.Events("sound").size(), 1u);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
    // A full clip length passes, enough for a loop that was not really stopped to come round
    // again.
    world.RunFrames(60);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(trace.Events("sound").size(), 1u);
}

TEST_F(AudioSourceTest, PlayAgainStartsOverAndSetsANewEnd) {
    AudioSource& source = MakeSource(&click);
    source.Play();
    world.RunFrames(30);
    // The restart at 0.5 s moves the end from frame 60 to frame 90, so the 59 frames below run
    // well past the first end.
    source.Play();
    EXPECT_NEAR(source.Time(), 0.0, kNear);
    world.RunFrames(59);
    EXPECT_TRUE(source.IsPlaying());
    world.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    // Unlike a loop's wrap, a second Play is traced as a start of its own.
    EXPECT_EQ(trace.Events("sound").size(), 2u);
}

// Changes a source's pitch in the physics step at a given game time, as the
// game's step handlers do.
struct PitchAtStep : Component {
    // Not owned, and used without a null check: it must be set before the step at the given time
    // runs.
    AudioSource* source = nullptr;
    double at = 0.0;
    float pitch = 1.0f;
    void FixedStep() override {
        // Inside a physics step the clock gives the step's own time. Step times are floating-point
        // sums, so they are matched within a tolerance far smaller than a step.
        if (std::abs(GetServices().clock.Now() - at) < 1e-9)
            source->SetPitch(pitch);
    }
};

TEST_F(AudioSourceTest, APitchChangeWhilePlayingSetsTheRateOfTheRest) {
    AudioSource& source = MakeSource(&click);
    source.Play(); // at 0
    world.RunFrames(30);
    source.SetPitch(2.0f);
    EXPECT_NEAR(source.Time(), 0.5, 1e-6); // the half already heard stays heard
    // Six frames at twice the rate add 6 / 60 * 2 = 0.2 s of clip to the 0.5 s already heard.
    world.RunFrames(6);
    EXPECT_NEAR(source.Time(), 0.7, 1e-6);
    // The other half at twice the rate: 0.25 s, 15 frames after the change.
    world.RunFrames(8);
    EXPECT_TRUE(source.IsPlaying());
    world.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, APitchChangeInAPhysicsStepCountsFromThatStepsTime) {
    AudioSource& source = MakeSource(&click);
    PitchAtStep& changer = world.scene.CreateObject("changer").AddComponent<PitchAtStep>();
    changer.source = &source;
    changer.at = 0.52; // the step run in the frame at 32/60 s
    changer.pitch = 2.0f;
    source.Play(); // at 0
    world.RunFrames(32);
    // The frame is at 32 / 60 = 0.5333 s, so 0.0133 s have passed at twice the rate: 0.52 + 0.0267
    // = 0.5467. Counting the change from the frame would give 0.5333.
    EXPECT_NEAR(source.Time(), 0.52 + (32 * kFrame - 0.52) * 2.0, 1e-6);
    // 0.48 s of clip left at twice the rate: over at 0.76 s, seen at 46/60 s.
    world.RunFrames(13);
    EXPECT_TRUE(source.IsPlaying());
    world.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AScheduledStartBeginsAtItsGameTimeAndALoopKeepsGoing) {
    AudioSource& source = MakeSource(&click);
    source.loop = true;
    // The frame run by SetUp leaves the clock at 0, so the start is due at 0.5 s, which is also
    // the time expected in the trace.
    const double start = Now() + 0.5;
    source.PlayScheduled(0.5);
    EXPECT_TRUE(source.IsScheduled());
    EXPECT_FALSE(source.IsPlaying());
    // A source that waits for its start is not yet playing: its time stays 0 and the server does
    // not count it.
    EXPECT_EQ(source.Time(), 0.0);
    EXPECT_EQ(audio.PlayingCount(), 0u);

    world.RunFrames(29);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(trace.Events("sound").empty());

    world.RunFrames(1);
    EXPECT_NEAR(Now(), start, 1e-9);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.IsScheduled());
    EXPECT_NEAR(source.Time(), 0.0, 1e-6);
    ASSERT_EQ(trace.Events("sound").size(), 1u);
    // The comma is part of the match, so that a longer number such as 0.51 does not pass for 0.5.
    EXPECT_NE(trace.Events("sound")[0].find("\"t\":0.5,"), std::string::npos)
        << trace.Events("sound")[0];

    world.RunFrames(195); // 3.25 s on
    EXPECT_TRUE(source.IsPlaying());
    // The 3.25 s since the start are three full rounds of the 1 s clip and 0.25 s of the fourth.
    EXPECT_NEAR(source.Time(), 0.25, 1e-6);
    EXPECT_EQ(trace.Events("sound").size(), 1u);
}

TEST_F(AudioSourceTest, AScheduledStartBetweenFramesCountsFromItsOwnTime) {
    AudioSource& source = MakeSource(&click);
    source.PlayScheduled(0.51);
    world.RunFrames(30); // 0.5 s
    EXPECT_FALSE(source.IsPlaying());
    world.RunFrames(1); // 0.5167 s: 0.0067 s of the clip heard already
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 31 * kFrame - 0.51, 1e-6);
    // And it ends 1 s after its start, not after the frame it was seen in.
    world.RunUntil(Now() + 0.98);
    EXPECT_TRUE(source.IsPlaying());
    // The clip ends at 0.51 + 1 = 1.51 s, and the frame at 91 / 60 = 1.5167 s is the first to be
    // past that.
    world.RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AScheduledStartWithNoDelayIsAPlay) {
    AudioSource& source = MakeSource(&click);
    // No frame runs in this test: a delay of 0 must start and trace the sound within the call.
    source.PlayScheduled(0.0);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(trace.Events("sound").size(), 1u);
}

TEST_F(AudioSourceTest, StopCancelsAScheduledStart) {
    AudioSource& source = MakeSource(&click);
    source.PlayScheduled(1.0);
    world.RunFrames(30);
    source.Stop();
    EXPECT_FALSE(source.IsScheduled());
    // The start was due at 1 s; these frames carry the game to 2.5 s, far enough for a start that
    // was still pending to show.
    world.RunFrames(120);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(trace.Events("sound").empty());
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    AudioSource& source = MakeSource(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // Neither call may leave a pending state behind, or a clip set later could start unasked.
    source.PlayScheduled(0.2);
    EXPECT_FALSE(source.IsScheduled());
    world.RunFrames(30);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(trace.Events("sound").empty());
}

TEST_F(AudioSourceTest, ADifferentClipStopsWhatWasPlaying) {
    AudioSource& source = MakeSource(&click);
    source.Play();
    source.SetClip(&click); // the same clip goes on playing
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip(&pop);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), &pop);

    source.PlayScheduled(0.5);
    // A pending start belongs to the clip it was made for, so changing the clip cancels it just as
    // it stops a playing one.
    source.SetClip(&click);
    EXPECT_FALSE(source.IsScheduled());
}

TEST_F(AudioSourceTest, StartsAreTracedWithTheClipNameAndPitch) {
    AudioSource& source = MakeSource(&click);
    source.SetPitch(1.5f);
    source.Play();
    const AudioClip& theme = audio.Clips().Register("music/theme", 2.0);
    AudioSource& music = MakeSource(&theme);
    music.PlayScheduled(0.1);
    // Six frames are the 0.1 s of delay; the scheduled start is traced when it happens, so it
    // comes second.
    world.RunFrames(6);
    const auto sounds = trace.Events("sound");
    ASSERT_EQ(sounds.size(), 2u);
    // The trace drops the "sound/" folder from a name but keeps others, as in "music/theme". The
    // closing brace makes pitch the last field and pins its whole number.
    EXPECT_NE(sounds[0].find(R"("event":"sound","name":"click","pitch":1.5})"), std::string::npos)
        << sounds[0];
    EXPECT_NE(sounds[1].find(R"("name":"music/theme","pitch":1})"), std::string::npos) << sounds[1];
}

struct AudioRegistryTest : AudioSourceTest {
    // Works while the silent backend is in use; after a switch to another type the cast throws
    // std::bad_cast.
    SilentBackend& Silent() { return dynamic_cast<SilentBackend&>(audio.Backend()); }
};

TEST_F(AudioRegistryTest, ADestroyedObjectsSourceLeavesTheRegistryAtOnce) {
    AudioSource& a = MakeSource(&click, "a");
    AudioSource& b = MakeSource(&click, "b");
    a.Play();
    b.Play();
    EXPECT_EQ(audio.SourceCount(), 2u);
    EXPECT_EQ(Silent().VoiceCount(), 2u);

    // The source has to leave the registry within Destroy, before the object is freed in a later
    // frame; otherwise the server would go on using a dead source.
    world.scene.Destroy(a.Object());
    EXPECT_EQ(audio.SourceCount(), 1u);
    EXPECT_EQ(audio.PlayingCount(), 1u);
    EXPECT_EQ(Silent().VoiceCount(), 1u);
    world.RunFrames(90); // frees the object; the server must not touch it
    EXPECT_EQ(audio.SourceCount(), 1u);
    // Its one-second clip ran out during the 90 frames, yet the source is still registered: ending
    // and leaving are separate things.
    EXPECT_FALSE(b.IsPlaying());
}

TEST_F(AudioRegistryTest, ADelayedDestroyKeepsTheSourceUntilItIsDue) {
    AudioSource& source = MakeSource(&click);
    // Looping rules out the clip's own end, so the source can leave only through the destroy that
    // is due after 30 frames.
    source.loop = true;
    source.Play();
    world.scene.Destroy(source.Object(), 0.5);
    world.RunFrames(29);
    EXPECT_EQ(audio.SourceCount(), 1u);
    EXPECT_EQ(audio.PlayingCount(), 1u);
    world.RunFrames(1);
    EXPECT_EQ(audio.SourceCount(), 0u);
    EXPECT_EQ(audio.PlayingCount(), 0u);
    world.RunFrames(10);
}

TEST_F(AudioRegistryTest, SourcesOnChildrenAndOfAWholeSceneLeaveWithThem) {
    GameObject& parent = world.scene.CreateObject("parent");
    GameObject& child = world.scene.CreateObject("child", &parent);
    child.AddComponent<AudioSource>().SetClip(&click);
    // Destroying the parent must reach the source on its child, though the parent has no source
    // itself.
    world.scene.Destroy(parent);
    EXPECT_EQ(audio.SourceCount(), 0u);

    {
        // A second scene on the same services registers with the same server. Its sources have to
        // leave when it goes out of scope, because the server lives on.
        Scene other(world.services);
        AudioSource& source = other.CreateObject("speaker").AddComponent<AudioSource>();
        source.SetClip(&click);
        source.Play();
        EXPECT_EQ(audio.SourceCount(), 1u);
    }
    EXPECT_EQ(audio.SourceCount(), 0u);
    EXPECT_EQ(Silent().VoiceCount(), 0u);
    world.RunFrames(5);
}

TEST_F(AudioRegistryTest, VoicesFollowTheirSources) {
    AudioSource& source = MakeSource(&click);
    source.volume = 0.5f;
    source.SetPitch(1.5f);
    source.loop = true;
    source.Play();
    const SilentBackend::Voice* voice = Silent().Find(1);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->clip, &click);
    EXPECT_EQ(voice->state, SilentBackend::VoiceState::Started);
    // The gain is the source's volume times its group's gain, here 0.5 * 1.
    EXPECT_EQ(voice->params, (VoiceParams{0.5f, 1.5f, true}));

    // The mixer's gain reaches the voice as the frames go.
    const MixerSnapshot mute{"Mute", {{"Music", 0.0f}, {"SE", 0.0f}}};
    audio.Mixer().TransitionToSnapshots({&mute}, {1.0f}, 0.5f);
    world.RunFrames(15);
    // Halfway through the blend the group is at 0.5, so the voice gets 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(voice->params.gain, 0.25f, 1e-5f);
    // The group may change while the source plays. Both groups reach 0 at the end of the blend, so
    // the voice must be silent after these 15 frames.
    source.mixerGroup = "Music";
    world.RunFrames(15);
    EXPECT_EQ(voice->params.gain, 0.0f);
    EXPECT_FLOAT_EQ(audio.EffectiveGain(source), 0.0f);

    // The looping source is still playing here; scheduling it takes the same voice straight from
    // started to waiting.
    source.PlayScheduled(2.0);
    EXPECT_EQ(voice->state, SilentBackend::VoiceState::Scheduled);
    EXPECT_EQ(voice->scheduleDelay, 2.0);
    source.Stop();
    EXPECT_EQ(voice->state, SilentBackend::VoiceState::Stopped);
}

// A backend whose Open succeeds or fails as told, and which records just the voices made and the
// starts. The other calls do nothing.
struct FakeBackend final : AudioBackend {
    explicit FakeBackend(bool opens) : opens(opens) {}
    bool Open() override { return opens; }
    const char* Name() const override { return "fake"; }
    // Counting before returning makes the first id 1, so the field is at once the newest id and
    // the number of voices created.
    VoiceId CreateVoice() override { return ++voices; }
    void DestroyVoice(VoiceId) override {}
    void SetClip(VoiceId, const AudioClip*) override {}
    void SetParams(VoiceId, const VoiceParams&) override {}
    void Start(VoiceId) override { ++starts; }
    void Schedule(VoiceId, double) override {}
    void Stop(VoiceId) override {}

    bool opens;
    VoiceId voices = 0;
    int starts = 0;
};

TEST_F(AudioRegistryTest, ABackendWithoutADeviceLeavesTheGameSilentWithOneWarning) {
    // When Open fails the server keeps a usable backend, the silent one, so sources work on
    // without any special case.
    EXPECT_FALSE(audio.UseBackend(std::make_unique<FakeBackend>(false)));
    EXPECT_STREQ(audio.Backend().Name(), "silent");
    // back() on an empty log would be undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(world.services.log.Recent().empty());
    EXPECT_NE(world.services.log.Recent().back().find("no audio device (fake)"), std::string::npos);

    auto fake = std::make_unique<FakeBackend>(true);
    // Taken before the move: the pointer is empty afterwards, while the backend lives on in the
    // server and can still be read through this reference.
    FakeBackend& used = *fake;
    EXPECT_TRUE(audio.UseBackend(std::move(fake)));
    MakeSource(&click).Play();
    EXPECT_EQ(used.voices, 1u);
    EXPECT_EQ(used.starts, 1);

    // Once sources exist, the backend is fixed.
    EXPECT_THROW(audio.UseBackend(std::make_unique<FakeBackend>(true)), std::logic_error);
}

} // namespace
} // namespace bopple

namespace bopple {
namespace {

// Mashing stacks a short clip on itself: past the copy limit the oldest copy
// fades out fast, the newer ones play on untouched; long clips and loops
// overlap freely.
TEST_F(AudioSourceTest, PastTheCopyLimitTheOldestCopyOfAShortClipFadesOutFast) {
    const CopyLimit limit = audio.GetCopyLimit();
    // The loop below starts three copies, which is exactly one too many for a limit of 2.
    ASSERT_EQ(limit.copies, 2u);
    // One second longer than the limit for a short clip, so this clip is exempt whatever that
    // limit is.
    const AudioClip& music = audio.Clips().Register("sound/long", limit.shortSeconds + 1.0);
    struct Case {
        const AudioClip* clip;
        bool loop;
        bool limited;
    };
    const Case cases[] = {{&pop, false, true}, {&music, false, false}, {&pop, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip->name + (c.loop ? " looping" : ""));
        std::vector<AudioSource*> copies;
        for (int i = 0; i < 3; ++i) {
            copies.push_back(&MakeSource(c.clip, "copy" + std::to_string(i)));
            copies.back()->loop = c.loop;
            copies.back()->Play();
            // A frame between the starts gives each copy its own start time, which settles which
            // is the oldest. The one after the third start also lets the fade begin.
            world.RunFrames(1);
        }
        // The first copy is on its way out, the others are at full gain.
        EXPECT_EQ(audio.EffectiveGain(*copies[0]) < 1.0f, c.limited);
        // Just the surplus copy pays for the limit; the two newest must not be turned down at all.
        EXPECT_FLOAT_EQ(audio.EffectiveGain(*copies[1]), 1.0f);
        EXPECT_FLOAT_EQ(audio.EffectiveGain(*copies[2]), 1.0f);
        // The fade's length is rounded up to whole frames, with one more for the stop to show. The
        // wait has to stay well inside pop's 18 frames, or the newer copies would have ended by
        // themselves.
        world.RunFrames(static_cast<int>(std::ceil(limit.fadeSeconds / kFrame)) + 1);
        EXPECT_EQ(copies[0]->IsPlaying(), !c.limited);
        EXPECT_TRUE(copies[1]->IsPlaying());
        EXPECT_TRUE(copies[2]->IsPlaying());
        // A copy started again is a new copy, heard at full gain.
        copies[0]->Play();
        // No trace of the earlier fade may remain in a restarted source. It is now the newest
        // copy, so the limit falls on another one.
        EXPECT_FLOAT_EQ(audio.EffectiveGain(*copies[0]), 1.0f);
        // All copies stop here so that none sounds on into the next case and counts there.
        for (AudioSource* copy : copies)
            copy->Stop();
    }
}

} // namespace
} // namespace bopple
