/*
 * Exercises one-shot sounds, sounds on a caller's source, mixer snapshots and background music by
 * running simulated frames and reading the state left behind. Each test calls the operations
 * through a component in a test world, then looks at the scene's objects, the audio server's
 * counts and the recorded trace events. Time moves only when a test runs frames, at 60 a second,
 * so lengths in seconds become exact frame counts. The music tests build on the same fixture and
 * add two lasting sources, whose clips and playheads they follow.
 */
#include "presentation/sound/SoundOperations.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/SilentBackend.h"
#include "platform/time/Clock.h"
#include "support/TestWorld.h"
#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bopple {
namespace {

// A component that plays sounds, as the game's own do: its own copy of the
// operations, bound when it is added.
struct SoundPlayer : Component {
    SoundOperations sound;
    void Awake() override { sound.Bind(*this); }
};

// The world is declared first because the audio reference and the trace recorder are initialised
// from it.
struct SoundOperationsTest : ::testing::Test {
    test::TestWorld world;
    AudioServer& audio = world.services.audio;
    test::TraceRecorder trace{world.services.trace};
    const MixerSnapshot normal{"Default", {{"Master", 1.0f}, {"Music", 1.0f}, {"SE", 1.0f}}};
    // Master is left out, and a group that a snapshot doesn't list keeps its gain: the snapshot
    // test still reads 1 for Master after muting.
    const MixerSnapshot mute{"Mute", {{"Music", 0.0f}, {"SE", 0.0f}}};
    // Music and SE differ from each other and from 0 and 1, so a gain read back tells which group
    // a sound went to.
    const MixerSnapshot other{"Other", {{"Music", 0.3f}, {"SE", 0.6f}}};
    SoundPlayer* player = nullptr;

    void SetUp() override {
        // Clips are registered under a "sound/" path with a length in seconds. The operations are
        // given the bare name, and the loaded clip's name is the bare one too.
        audio.Clips().Register("sound/click", 1.0);
        audio.Clips().Register("sound/pop", 0.3);
        audio.Clips().Register("sound/jingle", 1.0);
        audio.Clips().Register("sound/title", 3.0);
        audio.Clips().Register("sound/intro", 2.5);
        audio.Clips().Register("sound/loop", 4.0);
        player =
            &world.scene.CreateObject("Sounds").AddComponentWith<SoundPlayer>([&](SoundPlayer& p) {
                // The position is an unusual one so that a test can tell a one-shot was built from
                // this template.
                p.sound.AudioObjectPrefab = Template{"AudioObject", [](GameObject& root) {
                                                         root.SetLocalPosition({0, 0, -10});
                                                         root.AddComponent<AudioSource>();
                                                     }};
                p.sound.MuteAudioSnapshot = &mute;
                p.sound.DefaultAudioSnapshot = &normal;
            });
        world.RunFrames(1);
    }

    SoundOperations& Sound() { return player->sound; }
    double Now() const { return world.services.clock.FrameTime(); }

    // The one-shot objects alive now, oldest first.
    std::vector<GameObject*> OneShots() const {
        // Recognises one-shots by the template's name among the scene's roots, so one given a
        // parent would be missed. Objects already marked destroyed are passed over, as they can
        // still be listed.
        std::vector<GameObject*> found;
        for (std::size_t i = 0; i < world.scene.RootCount(); ++i)
            if (world.scene.Root(i).Name() == "AudioObject" && !world.scene.Root(i).IsDestroyed())
                found.push_back(&world.scene.Root(i));
        return found;
    }
};

TEST_F(SoundOperationsTest, AOneShotLivesItsClipsLengthAndATenthWhateverThePitch) {
    for (float pitch : {1.0f, 1.5f, 0.5f}) {
        SCOPED_TRACE("pitch " + std::to_string(pitch));
        // Emptied for each pitch, so that the count of one sound event below covers this pass
        // alone.
        trace.lines.clear();
        Sound().PlaySound("click", "SE", pitch);
        const std::vector<GameObject*> made = OneShots();
        ASSERT_EQ(made.size(), 1u);
        GameObject& object = *made[0];
        EXPECT_EQ(object.Parent(), nullptr);
        EXPECT_EQ(object.Position(), glm::vec3(0, 0, -10));
        // A Ref turns false once its source is destroyed, which is how the frame loop below
        // notices the object's end. The plain reference to the object must not be used after that.
        Ref<AudioSource> source = world.scene.RefTo(*object.GetComponent<AudioSource>());
        ASSERT_TRUE(source);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(source->Clip()->name, "click");
        EXPECT_EQ(source->Pitch(), pitch);
        const auto sounds = trace.Events("sound");
        ASSERT_EQ(sounds.size(), 1u);
        // The closing brace is part of the match: without it, a pitch of 1 would also match 1.5.
        EXPECT_NE(
            sounds[0].find("\"name\":\"click\",\"pitch\":" + std::string(pitch == 1.0f   ? "1}"
                                                                         : pitch == 1.5f ? "1.5}"
                                                                                         : "0.5}")),
            std::string::npos)
            << sounds[0];

        // Frame by frame: when the sound ends and when its object goes.
        int endedAt = 0;
        int goneAt = 0;
        // Stops at the frame the object goes, with 90 as a limit in case it never does. The Ref is
        // tested before it is read, since the source may have gone in the frame just run.
        for (int frame = 1; frame <= 90 && !goneAt; ++frame) {
            world.RunFrames(1);
            if (!source)
                goneAt = frame;
            else if (!source->IsPlaying() && !endedAt)
                endedAt = frame;
        }
        EXPECT_EQ(goneAt, 66); // 1.0 s + 0.1 s
        // The clip lasts 1 / pitch seconds and its object 1.1 s, so the sound ends first only
        // above a pitch of 1 / 1.1, about 0.91. At 1.5 it ends at frame 40; at 0.5 it would need
        // 120 frames, but the object goes at 66.
        if (pitch > 1.0f / 1.1f)
            EXPECT_EQ(endedAt, static_cast<int>(60 / pitch + 0.5f));
        else
            EXPECT_EQ(endedAt, 0); // cut off by its object's end
        EXPECT_EQ(audio.SourceCount(), 0u);
    }
}

TEST_F(SoundOperationsTest, OneShotsOverlapEachOnItsOwnObject) {
    Sound().PlaySound("click", "SE", 1.0f);
    Sound().PlaySound("pop", "SE", 1.2f);
    Sound().PlaySound("click", "Music", 0.8f);
    const std::vector<GameObject*> made = OneShots();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NE(made[0], made[1]);
    EXPECT_NE(made[1], made[2]);
    EXPECT_EQ(audio.SourceCount(), 3u);
    EXPECT_EQ(audio.PlayingCount(), 3u);
    EXPECT_EQ(made[1]->GetComponent<AudioSource>()->Clip()->name, "pop");
    EXPECT_EQ(made[2]->GetComponent<AudioSource>()->Pitch(), 0.8f);
    // Each plays in the mixer group its caller names.
    EXPECT_EQ(made[0]->GetComponent<AudioSource>()->mixerGroup, "SE");
    EXPECT_EQ(made[2]->GetComponent<AudioSource>()->mixerGroup, "Music");

    // The pop's object lives 0.3 + 0.1 s, which is exactly these 24 frames; its sound, at pitch
    // 1.2, ended after 0.25 s. Both clicks have objects that last 66 frames.
    world.RunFrames(24); // 0.4 s: the pop (0.3 s) and its object are over
    EXPECT_EQ(OneShots().size(), 2u);
    EXPECT_EQ(audio.PlayingCount(), 2u);
}

TEST_F(SoundOperationsTest, AOneShotIsHeardAtTheGainOfTheGroupItsCallerNames) {
    // A throwaway instance is made just to read the group the template's source starts with, which
    // is what an empty mixer name should leave in place.
    AudioSource& prefab =
        *world.scene.Instantiate(Sound().AudioObjectPrefab).GetComponent<AudioSource>();
    const std::string prefabGroup = prefab.mixerGroup;
    world.scene.Destroy(prefab.Object());
    // A transition of zero length takes effect at once, so the gains can be read without running a
    // frame.
    world.services.audio.Mixer().TransitionToSnapshots({&other}, {1.0f}, 0.0f);
    struct Case {
        const char* mixer;
        std::string group;
        float gain;
    };
    for (const Case& c :
         {Case{"SE", "SE", 0.6f}, Case{"Music", "Music", 0.3f}, Case{"", prefabGroup, 0.6f}}) {
        SCOPED_TRACE(std::string("mixer \"") + c.mixer + "\"");
        Sound().PlaySound("click", c.mixer, 1.0f);
        // No frame runs between the cases, so earlier one-shots are still alive and the newest is
        // the last.
        const AudioSource& source = *OneShots().back()->GetComponent<AudioSource>();
        EXPECT_EQ(source.mixerGroup, c.group);
        EXPECT_FLOAT_EQ(world.services.audio.Mixer().GroupGain(source.mixerGroup), c.gain);
    }
}

TEST_F(SoundOperationsTest, FadingOutTakesTheOneShotsStillSoundingDownAndLeavesLaterOnesAlone) {
    Sound().PlaySound("jingle", "SE", 1.0f);
    Sound().PlaySound("click", "SE", 1.0f);
    world.RunFrames(6); // 0.1 s in
    // A fade of 0.3 s takes 18 frames. After 9 the volume is near 0.5, and the tolerance of 0.06
    // allows for one frame's step of 1/18; after 19 it has reached 0. The objects live 66 frames,
    // so the pointers to the two faded ones stay good throughout.
    Sound().FadeOutSounds(0.3f);
    Sound().PlaySound("pop", "SE", 1.0f); // after the fade: a new sound, heard
    const std::vector<GameObject*> made = OneShots();
    ASSERT_EQ(made.size(), 3u);
    world.RunFrames(9); // halfway
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(made[static_cast<std::size_t>(i)]->GetComponent<AudioSource>()->volume, 0.5f,
                    0.06f);
    EXPECT_EQ(made[2]->GetComponent<AudioSource>()->volume, 1.0f);
    world.RunFrames(10);
    EXPECT_EQ(made[0]->GetComponent<AudioSource>()->volume, 0.0f);
    EXPECT_EQ(made[1]->GetComponent<AudioSource>()->volume, 0.0f);
}

TEST_F(SoundOperationsTest, AThousandOneShotsLeaveNoSourceBehind) {
    const char* names[] = {"click", "pop", "jingle"};
    const float pitches[] = {1.0f, 1.5f, 0.75f, 1.2f};
    const std::size_t objectsBefore = world.scene.ObjectCount();
    std::size_t most = 0;
    for (int i = 0; i < 1000; ++i) {
        Sound().PlaySound(names[i % 3], "SE", pitches[i % 4]);
        if (i % 2 == 1)
            world.RunFrames(1);
        // Counted straight after each call, so the peak includes sounds started before the next
        // frame runs. Matching sources to live one-shots on each pass catches a leak at the sound
        // that causes it.
        most = std::max(most, audio.SourceCount());
        ASSERT_EQ(audio.SourceCount(), OneShots().size());
    }
    // Two a frame, each living at most 1.1 s (66 frames).
    EXPECT_GT(most, 100u);
    // Two a frame over 67 frames is 134. The real peak is lower, since a third of the sounds are
    // pops that live 24 frames: about 88 long ones and 16 pops at a time.
    EXPECT_LE(most, 134u);
    // Longer than the 66 frames the last one-shot can live.
    world.RunFrames(70);
    EXPECT_EQ(audio.SourceCount(), 0u);
    EXPECT_EQ(audio.PlayingCount(), 0u);
    EXPECT_EQ(world.scene.ObjectCount(), objectsBefore);
    // The cast to a reference throws if the world runs on another backend. The backend's voices
    // are counted apart from the server's sources, so a voice left open shows here.
    EXPECT_EQ(dynamic_cast<SilentBackend&>(audio.Backend()).VoiceCount(), 0u);
    EXPECT_EQ(trace.Events("sound").size(), 1000u);
}

TEST_F(SoundOperationsTest, AMissingSoundMakesNoObject) {
    Sound().PlaySound("nope", "SE", 1.0f);
    EXPECT_TRUE(OneShots().empty());
    EXPECT_TRUE(trace.Events("sound").empty());
}

TEST_F(SoundOperationsTest, ASecondSoundOnASourceReplacesTheFirst) {
    AudioSource& button = world.scene.CreateObject("Button").AddComponent<AudioSource>();
    Sound().PlaySound(button, "click");
    world.RunFrames(1);
    Sound().PlaySound(button, "pop");
    EXPECT_TRUE(button.IsPlaying());
    EXPECT_EQ(button.Clip()->name, "pop");
    EXPECT_EQ(button.Time(), 0.0);
    EXPECT_EQ(audio.PlayingCount(), 1u);
    // Over with the pop's 0.3 s, not the click's 1 s.
    world.RunFrames(17);
    // The pop's 0.3 s is 18 frames, so it still sounds after 17 and is over after one more.
    EXPECT_TRUE(button.IsPlaying());
    world.RunFrames(1);
    EXPECT_FALSE(button.IsPlaying());

    const auto sounds = trace.Events("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NE(sounds[0].find("\"name\":\"click\""), std::string::npos);
    EXPECT_NE(sounds[1].find("\"name\":\"pop\""), std::string::npos);

    Sound().PlaySound(button, "click");
    Sound().StopSound(button);
    EXPECT_FALSE(button.IsPlaying());
}

TEST_F(SoundOperationsTest, SnapshotsMuteAndComeBackToNormal) {
    // The default snapshot, or any other than mute, means normal.
    const MixerSnapshot* backs[] = {&normal, &other, nullptr};
    AudioMixer& mixer = audio.Mixer();
    EXPECT_EQ(Sound().Mixer, &mixer);
    // Each pass starts from full gain, mutes, and returns. A change takes 30 frames, so 15 is the
    // halfway point at 0.5. Going back to "other" must reach 1 rather than its own 0.3 and 0.6,
    // and a null snapshot must do the same.
    for (const MixerSnapshot* back : backs) {
        SCOPED_TRACE(back ? back->name : "none");
        Sound().ChangeAudioSnapshot(&mute);
        world.RunFrames(15);
        EXPECT_NEAR(mixer.GroupGain("SE"), 0.5f, 1e-5f);
        EXPECT_NEAR(mixer.GroupGain("Music"), 0.5f, 1e-5f);
        world.RunFrames(15);
        EXPECT_EQ(mixer.GroupGain("SE"), 0.0f);
        EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
        EXPECT_EQ(mixer.GroupGain("Master"), 1.0f);

        Sound().ChangeAudioSnapshot(back);
        world.RunFrames(15);
        EXPECT_NEAR(mixer.GroupGain("SE"), 0.5f, 1e-5f);
        world.RunFrames(15);
        EXPECT_EQ(mixer.GroupGain("SE"), 1.0f);
        EXPECT_EQ(mixer.GroupGain("Music"), 1.0f);
    }
}

// Background music on two sources, the intro and the loop.
struct BgmTest : SoundOperationsTest {
    AudioSource* intro = nullptr;
    AudioSource* loop = nullptr;

    void SetUp() override {
        // Must run first: it registers the clips and creates the player that Sound() reads.
        SoundOperationsTest::SetUp();
        GameObject& bgm = world.scene.CreateObject("Bgm");
        intro = &world.scene.CreateObject("Intro", &bgm).AddComponent<AudioSource>();
        loop = &world.scene.CreateObject("Loop", &bgm).AddComponent<AudioSource>();
        intro->mixerGroup = loop->mixerGroup = "Music";
        // Held as Refs, so the operations can tell when a music source has been destroyed.
        Sound().BgmIntroAudioSource = world.scene.RefTo(*intro);
        Sound().BgmLoopAudioSource = world.scene.RefTo(*loop);
    }

    // What a source is doing, to compare before and after.
    struct Look {
        const AudioClip* clip;
        bool playing;
        bool scheduled;
        double time;
        // Times are compared exactly, which works because the tests run no frame between the two
        // looks.
        bool operator==(const Look&) const = default;
    };
    static Look LookAt(const AudioSource& s) {
        return {s.Clip(), s.IsPlaying(), s.IsScheduled(), s.Time()};
    }
    // Drives the source directly, without the operations, so it needs the full clip path and adds
    // no music event to the trace.
    void PlayOn(AudioSource& s, const char* path, bool looping) {
        s.SetClip(audio.Clips().Load(path));
        s.loop = looping;
        s.Play();
    }
};

TEST_F(BgmTest, AnIntroThenALoopThatBeginsWhenTheIntroEndsAndRepeats) {
    const double called = Now();
    Sound().PlayBgmSound("intro", "loop");
    EXPECT_TRUE(intro->IsPlaying());
    EXPECT_EQ(intro->Clip()->name, "intro");
    EXPECT_TRUE(loop->IsScheduled());
    EXPECT_TRUE(loop->loop);
    EXPECT_EQ(loop->Clip()->name, "loop");
    const auto music = trace.Events("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_NE(music[0].find(R"("event":"music","intro":"intro","loop":"loop"})"), std::string::npos)
        << music[0];

    // The intro's 2.5 s is 150 frames: one frame short of that it still plays and the loop waits,
    // and the next frame hands over with no gap.
    world.RunFrames(149);
    EXPECT_TRUE(intro->IsPlaying());
    EXPECT_FALSE(loop->IsPlaying());
    world.RunFrames(1);
    EXPECT_NEAR(Now() - called, 2.5, 1e-9);
    EXPECT_FALSE(intro->IsPlaying());
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_NEAR(loop->Time(), 0.0, 1e-6);
    const auto sounds = trace.Events("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NE(sounds[1].find("\"t\":2.5"), std::string::npos) << sounds[1];
    EXPECT_NE(sounds[1].find("\"name\":\"loop\""), std::string::npos) << sounds[1];

    // 300 frames are 5 s, and 5 - 4 leaves the playhead at 1 s.
    world.RunFrames(300); // past the loop's 4 s end, 1 s into its second round
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_NEAR(loop->Time(), 1.0, 1e-6);
    EXPECT_FALSE(intro->IsPlaying());
}

TEST_F(BgmTest, ALoopWithoutAnIntroStartsAtOnceAndLeavesTheIntroSourceAlone) {
    PlayOn(*intro, "sound/jingle", false);
    world.RunFrames(12);
    // Taken 12 frames in, so a restart of the jingle would show as a time of 0 instead of 0.2 s.
    const Look introBefore = LookAt(*intro);

    Sound().PlayBgmSound("", "loop");
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_TRUE(loop->loop);
    EXPECT_EQ(loop->Clip()->name, "loop");
    EXPECT_EQ(loop->Time(), 0.0);
    EXPECT_EQ(LookAt(*intro), introBefore);
    EXPECT_NEAR(intro->Time(), 0.2, 1e-6);
    ASSERT_EQ(trace.Events("music").size(), 1u);
    EXPECT_NE(trace.Events("music")[0].find(R"("intro":"","loop":"loop")"), std::string::npos);
}

TEST_F(BgmTest, AnIntroWithoutALoopStopsTheLoopAndPlaysOnce) {
    PlayOn(*loop, "sound/title", true);
    world.RunFrames(30);

    Sound().PlayBgmSound("intro", "");
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_FALSE(loop->IsScheduled());
    EXPECT_TRUE(intro->IsPlaying());
    world.RunFrames(150);
    EXPECT_FALSE(intro->IsPlaying());
    // Another 5 s, twice the intro's length, to show that neither source starts again.
    world.RunFrames(300);
    EXPECT_FALSE(intro->IsPlaying());
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_EQ(trace.Events("sound").size(), 2u); // the title, then the intro once
}

TEST_F(BgmTest, TwoEmptyNamesChangeNothing) {
    PlayOn(*intro, "sound/jingle", false);
    PlayOn(*loop, "sound/title", true);
    world.RunFrames(12);
    const Look introBefore = LookAt(*intro);
    const Look loopBefore = LookAt(*loop);
    Sound().PlayBgmSound("", "");
    EXPECT_EQ(LookAt(*intro), introBefore);
    EXPECT_EQ(LookAt(*loop), loopBefore);
    // With nothing to play, the call isn't traced as music either.
    EXPECT_TRUE(trace.Events("music").empty());
}

TEST_F(BgmTest, StoppingTheMusicStopsTheIntroAndCancelsTheLoop) {
    Sound().PlayBgmSound("intro", "loop");
    world.RunFrames(60);
    Sound().StopBgmSound();
    EXPECT_FALSE(intro->IsPlaying());
    EXPECT_FALSE(loop->IsScheduled());
    // Takes the time to 5 s, well past the 2.5 s at which the loop was due. The single sound event
    // is the intro's, so a scheduled loop that is cancelled leaves none.
    world.RunFrames(240);
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_EQ(trace.Events("sound").size(), 1u);
}

TEST_F(BgmTest, MusicSourcesThatAreGoneAreSkipped) {
    // Destroying the parent takes both sources with it. The calls follow in the same frame, before
    // any has run, and the request for music is still traced although nothing can play it.
    world.scene.Destroy(*world.scene.FindPath("Bgm"));
    Sound().PlayBgmSound("intro", "loop");
    Sound().StopBgmSound();
    world.RunFrames(5);
    EXPECT_EQ(audio.SourceCount(), 0u);
    EXPECT_EQ(trace.Events("music").size(), 1u);
}

} // namespace
} // namespace bopple
