// The OpenAL backend, heard through OpenAL Soft's `wave` driver: the device
// writes what it mixes to a WAV file, in real time, and the tests read it back.
// What they check (lengths, pitches, joins) does not depend on when the
// device's thread runs, only on what it mixed.
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SndfileClipLoader.h"
#include "platform/audio/SoundFiles.h"
#include "support/SoundAnalysis.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"
#include "support/WaveDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace bopple {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using State = OpenAlBackend::VoiceState;

constexpr int kRate = 44100;
// A millisecond, in samples: the tolerance of a measured length.
constexpr std::size_t kMillisecond = 44;

// OpenAL Soft reads its drivers and configuration once a process, at its
// first call, so every test here records to the same file; each device that
// opens writes it anew.
const fs::path& WaveFile() {
    static const test::TempFolder folder("openal-wave");
    static const fs::path file = [] {
        const fs::path wav = folder / "recording.wav";
        test::UseWaveDriver(wav);
        return wav;
    }();
    return file;
}

struct OpenAlBackendTest : ::testing::Test {
    std::unique_ptr<test::TestWorld> world = std::make_unique<test::TestWorld>();
    OpenAlBackend* al = nullptr;
    test::TempFolder assetFolder{"openal-assets"};
    fs::path assets = assetFolder.path;

    void SetUp() override {
        const fs::path& wav = WaveFile();
        Services& services = world->services;
        auto backend = std::make_unique<OpenAlBackend>(services.clock, services.log);
        OpenAlBackend* opened = backend.get();
        if (!services.audio.UseBackend(std::move(backend)))
            GTEST_SKIP() << "OpenAL Soft's wave driver did not open a device writing " << wav;
        al = opened;
        services.audio.Clips().SetLoader(
            std::make_unique<SndfileClipLoader>(assets.string(), services.log));
        world->RunFrames(1);
    }

    // A sine tone as a sound file, loaded through the game's clip library.
    const AudioClip* Tone(const std::string& name, double hertz, double seconds, int channels = 1) {
        const auto frames = static_cast<std::size_t>(std::lround(seconds * kRate));
        test::WriteSound(assets / "sound" / (name + ".wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                         channels, kRate, test::Sine(hertz, kRate, frames, 0.5f, channels));
        const AudioClip* clip = world->services.audio.Clips().Load("sound/" + name);
        EXPECT_NE(clip, nullptr);
        EXPECT_TRUE(clip && clip->HasSamples());
        return clip;
    }

    AudioSource& MakeSource(const std::string& name, const std::string& group = "SE") {
        AudioSource& source = world->scene.CreateObject(name).AddComponent<AudioSource>();
        source.mixerGroup = group;
        return source;
    }

    // Runs the game's frames in step with the wall clock, as the game does
    // while a device listens.
    void PlayFor(double seconds) {
        const auto start = Clock::now();
        const int frames = static_cast<int>(std::ceil(seconds * 60.0));
        for (int i = 1; i <= frames; ++i) {
            world->loop.RunHeadlessFrame();
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(i / 60.0)));
        }
    }

    // Lets the device play a voice out (driven without frames), then a little
    // silence after it.
    void WaitWhileSounding(VoiceId voice) {
        const auto limit = Clock::now() + std::chrono::seconds(3);
        while (al->IsSounding(voice) && Clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            al->Update();
        }
        EXPECT_FALSE(al->IsSounding(voice));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // Closes the device and reads what it recorded.
    test::Signal Finish() {
        world.reset();
        al = nullptr;
        std::optional<test::Signal> recording = test::ReadFirstChannel(WaveFile());
        EXPECT_TRUE(recording) << "cannot read the recording " << WaveFile();
        EXPECT_EQ(recording.value_or(test::Signal{}).rate, kRate);
        return recording.value_or(test::Signal{});
    }
};

// Ten milliseconds of silence part two sounds.
std::vector<test::Span> Sounds(const test::Signal& recording) {
    return test::SoundingSpans(recording.samples, 10 * kMillisecond);
}

TEST_F(OpenAlBackendTest, OneShotsSoundForLengthOverPitchAtTheirGainAndNotAtAllWhenMuted) {
    const AudioClip* tone = Tone("tone", 440.0, 0.2);
    AudioSource& source = MakeSource("speaker");
    source.SetClip(tone);
    struct Case {
        float pitch;
        float volume;
        bool muted;
    };
    const Case cases[] = {{1.0f, 1.0f, false},
                          {2.0f, 1.0f, false},
                          {0.5f, 1.0f, false},
                          {1.0f, 0.5f, false},
                          {1.0f, 1.0f, true}};
    for (const Case& c : cases) {
        source.SetPitch(c.pitch);
        source.volume = c.volume;
        world->services.audio.Mixer().SetMasterMuted(c.muted);
        source.Play();
        PlayFor(0.2 / c.pitch);
        WaitWhileSounding(1);
        EXPECT_FALSE(source.IsPlaying());
    }
    EXPECT_EQ(al->SourceCount(), 1u);
    EXPECT_EQ(al->BufferCount(), 1u);

    const test::Signal recording = Finish();
    const std::vector<test::Span> sounds = Sounds(recording);
    ASSERT_EQ(sounds.size(), 4u) << "the muted one-shot is not heard";
    const auto& samples = recording.samples;
    const float fullPeak = test::Peak(samples, sounds[0].begin, sounds[0].end);
    EXPECT_GT(fullPeak, 0.2f);
    for (std::size_t i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + " volume " + std::to_string(c.volume));
        const test::Span& sound = sounds[i];
        const double expected = 0.2 * kRate / c.pitch;
        EXPECT_NEAR(static_cast<double>(sound.Length()), expected, kMillisecond);
        EXPECT_NEAR(test::Frequency(samples, sound.begin, sound.end, kRate), 440.0 * c.pitch,
                    4.4 * c.pitch);
        EXPECT_NEAR(test::Peak(samples, sound.begin, sound.end), fullPeak * c.volume,
                    0.03f * fullPeak);
    }
    // Pitch 2 halves the length of pitch 1.
    EXPECT_NEAR(static_cast<double>(sounds[1].Length()), sounds[0].Length() / 2.0, kMillisecond);
}

TEST_F(OpenAlBackendTest, TheMusicLoopFollowsItsIntroWithoutAGap) {
    // As the game's background music starts: the intro at once, the loop
    // scheduled for the intro's length. 0.5 s of 440 Hz and 0.3 s of 660 Hz
    // are whole numbers of cycles, so the joined tone is smooth.
    AudioSource& intro = MakeSource("BgmIntroAudioSource", "Music"); // voice 1
    AudioSource& loop = MakeSource("BgmLoopAudioSource", "Music");   // voice 2
    const AudioClip* introClip = Tone("intro", 440.0, 0.5);
    intro.SetClip(introClip);
    loop.SetClip(Tone("loop", 660.0, 0.3));
    loop.loop = true;
    intro.Play();
    loop.PlayScheduled(introClip->lengthSeconds);
    EXPECT_EQ(al->StateOf(2), State::Queued) << "the loop waits on its intro's source";
    EXPECT_EQ(al->SourceCount(), 1u);

    PlayFor(0.5 + 0.3 * 2.5);
    EXPECT_EQ(al->StateOf(1), State::Stopped);
    EXPECT_EQ(al->StateOf(2), State::Playing);
    EXPECT_TRUE(al->IsSounding(2));
    EXPECT_TRUE(loop.IsPlaying());
    loop.Stop();
    PlayFor(0.05);

    const test::Signal recording = Finish();
    const auto& samples = recording.samples;
    const std::vector<test::Span> sounds = Sounds(recording);
    ASSERT_EQ(sounds.size(), 1u) << "intro and loop are one continuous sound";
    const test::Span& music = sounds[0];
    const std::size_t join = music.begin + 22050;
    ASSERT_GE(music.end, join + 2 * 13230) << "the loop went round at least twice";

    // No silent samples at the hand-over (or anywhere): near a zero crossing
    // one sample may be under the threshold, never two in a row.
    EXPECT_LE(test::LongestQuietRun(samples, music.begin, music.end), 1u);
    // No click: no step from one sample to the next beyond the largest that
    // the 660 Hz tone itself makes at the intro's level, and no overlap of
    // the two (which would rise above that level).
    const float level = test::Peak(samples, music.begin + 1000, join - 1000);
    const float toneStep = 2.0f * level * static_cast<float>(std::sin(test::kPi * 660.0 / kRate));
    EXPECT_LE(test::LargestStep(samples, music.begin, music.end), 1.05f * toneStep);
    EXPECT_LE(test::Peak(samples, join - 1000, music.end), 1.02f * level);
    // The intro up to the join, the loop after it.
    EXPECT_NEAR(test::Frequency(samples, music.begin + 100, join - 100, kRate), 440.0, 4.4);
    EXPECT_NEAR(test::Frequency(samples, join + 100, join + 2 * 13230, kRate), 660.0, 6.6);
}

TEST_F(OpenAlBackendTest, StoppingTheQueuedLoopLeavesItsIntroPlayingToItsEnd) {
    AudioSource& intro = MakeSource("BgmIntroAudioSource", "Music"); // voice 1
    AudioSource& loop = MakeSource("BgmLoopAudioSource", "Music");   // voice 2
    const AudioClip* introClip = Tone("intro", 440.0, 0.5);
    intro.SetClip(introClip);
    loop.SetClip(Tone("loop", 660.0, 0.3));
    loop.loop = true;
    intro.Play();
    loop.PlayScheduled(introClip->lengthSeconds);
    ASSERT_EQ(al->StateOf(2), State::Queued);
    PlayFor(0.1);
    loop.Stop();
    EXPECT_EQ(al->StateOf(2), State::Stopped);
    EXPECT_TRUE(al->IsSounding(1));
    PlayFor(0.5);
    EXPECT_FALSE(al->IsSounding(1));

    const test::Signal recording = Finish();
    // Taking the loop off the intro's queue restarts the intro where the
    // mixer is. Should the mixer run in between (this thread held up there),
    // the intro goes silent for a mixing period or more and then goes on
    // where it was, or a period is heard twice: one seam at most, early on.
    const std::vector<test::Span> sounds = Sounds(recording);
    ASSERT_GE(sounds.size(), 1u);
    ASSERT_LE(sounds.size(), 2u);
    if (sounds.size() == 2) {
        EXPECT_LT(sounds[0].Length(), 0.3 * kRate) << "the seam is where the loop was taken off";
    }
    std::size_t heard = 0;
    for (const test::Span& sound : sounds)
        heard += sound.Length();
    // The intro, whole, and nothing of the loop after it.
    EXPECT_NEAR(static_cast<double>(heard), 22050.0, 512.0 + kMillisecond);
    const test::Span& last = sounds.back();
    EXPECT_NEAR(test::Frequency(recording.samples, last.end - 2205, last.end, kRate), 440.0, 13.2);
}

TEST_F(OpenAlBackendTest, AScheduledStartWithoutAnIntroBeginsOnTheSampleTheClockSaysIsDue) {
    const AudioClip* tone = Tone("late", 440.0, 0.3);
    const AudioClip* blip = Tone("blip", 880.0, 0.05);
    const VoiceId late = al->CreateVoice();
    const VoiceId gone = al->CreateVoice();
    al->SetClip(late, tone);
    al->SetClip(gone, blip);
    al->Schedule(late, 0.1);
    al->Schedule(gone, 0.05);
    EXPECT_EQ(al->StateOf(late), State::Scheduled);
    EXPECT_EQ(al->StateOf(gone), State::Scheduled);

    // The frame after the start comes 50 ms late: the tone begins 50 ms in,
    // where it would be had it started on time; the blip is over by then.
    Services& services = world->services;
    services.clock.BeginFrame(services.clock.Now() + 0.15, 0.15f);
    al->Update();
    EXPECT_EQ(al->StateOf(late), State::Playing);
    EXPECT_EQ(al->StateOf(gone), State::Stopped);
    WaitWhileSounding(late);

    const test::Signal recording = Finish();
    const std::vector<test::Span> sounds = Sounds(recording);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(static_cast<double>(sounds[0].Length()), 0.25 * kRate, kMillisecond);
    EXPECT_NEAR(test::Frequency(recording.samples, sounds[0].begin, sounds[0].end, kRate), 440.0,
                4.4);
}

TEST_F(OpenAlBackendTest, OnlyAClipThatCanFollowTheIntroOnItsSourceIsQueuedBehindIt) {
    const AudioClip* intro = Tone("intro", 440.0, 0.3);
    const AudioClip* loop = Tone("loop", 660.0, 0.3);
    const AudioClip* wideLoop = Tone("wide", 660.0, 0.3, 2);
    struct Case {
        const char* what;
        const AudioClip* loopClip;
        double delay;
        bool introLoops;
        State expected;
    };
    const Case cases[] = {
        {"at the intro's end", loop, 0.3, false, State::Queued},
        {"stereo behind a mono intro", wideLoop, 0.3, false, State::Scheduled},
        {"before the intro's end", loop, 0.2, false, State::Scheduled},
        {"behind an intro that loops", loop, 0.3, true, State::Scheduled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VoiceId first = al->CreateVoice();
        const VoiceId second = al->CreateVoice();
        al->SetClip(first, intro);
        al->SetParams(first, {1.0f, 1.0f, c.introLoops});
        al->SetClip(second, c.loopClip);
        al->SetParams(second, {1.0f, 1.0f, true});
        al->Start(first);
        al->Schedule(second, c.delay);
        EXPECT_EQ(al->StateOf(second), c.expected);
        al->DestroyVoice(first);
        al->DestroyVoice(second);
    }

    // A queued loop falls back to the clock when its intro starts to loop or
    // stops early; either way it still starts when it was due.
    const VoiceId first = al->CreateVoice();
    const VoiceId second = al->CreateVoice();
    al->SetClip(first, intro);
    al->SetClip(second, loop);
    al->Start(first);
    al->Schedule(second, 0.3);
    ASSERT_EQ(al->StateOf(second), State::Queued);
    al->SetParams(first, {1.0f, 1.0f, true});
    EXPECT_EQ(al->StateOf(second), State::Scheduled);
    EXPECT_TRUE(al->IsSounding(first));

    al->SetParams(first, {1.0f, 1.0f, false});
    al->Start(first);
    al->Schedule(second, 0.3);
    ASSERT_EQ(al->StateOf(second), State::Queued);
    al->Stop(first);
    EXPECT_EQ(al->StateOf(second), State::Scheduled);
    Services& services = world->services;
    services.clock.BeginFrame(services.clock.Now() + 0.3, 0.3f);
    al->Update();
    EXPECT_EQ(al->StateOf(second), State::Playing);
    EXPECT_TRUE(al->IsSounding(second));
}

TEST_F(OpenAlBackendTest, ALongRunOfOneShotsReusesAFewSources) {
    const AudioClip* blip = Tone("blip", 880.0, 0.05);
    Scene& scene = world->scene;
    std::size_t settled = 0;
    for (int i = 0; i < 500; ++i) {
        GameObject& object = scene.CreateObject("AudioObject");
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetClip(blip);
        source.SetPitch(1.0f + 0.01f * static_cast<float>(i % 7));
        source.Play();
        scene.Destroy(object, 0.1);
        world->RunFrames(1);
        if (i == 19)
            settled = al->SourceCount();
    }
    world->RunFrames(12);
    EXPECT_EQ(al->VoiceCount(), 0u);
    EXPECT_EQ(al->SourceCount(), settled);
    EXPECT_LE(al->SourceCount(), 8u);
    EXPECT_EQ(al->PooledSourceCount(), al->SourceCount());
    EXPECT_EQ(al->BufferCount(), 1u);
}

} // namespace
} // namespace bopple

namespace bopple {
namespace {

// The game paused for half a second a third of the way into a tone: the
// tone holds (still sounding when it would have been over), and goes on
// from where it was, heard for its own length in all.
TEST_F(OpenAlBackendTest, APauseHoldsWhatSoundsAndItGoesOnFromThere) {
    const AudioClip* tone = Tone("long", 330.0, 0.9);
    AudioSource& source = MakeSource("speaker");
    source.SetClip(tone);
    source.Play();
    PlayFor(0.3);
    world->services.audio.SetPaused(true);
    EXPECT_TRUE(world->services.audio.Paused());
    EXPECT_TRUE(al->Paused());
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    world->services.audio.SetPaused(false);
    EXPECT_FALSE(al->Paused());
    // A second past the start in wall time, a 0.9 s tone is still heard.
    EXPECT_TRUE(al->IsSounding(1));
    EXPECT_TRUE(source.IsPlaying());
    PlayFor(0.6);
    WaitWhileSounding(1);

    const test::Signal recording = Finish();
    std::size_t heard = 0;
    for (const test::Span& span : Sounds(recording))
        heard += span.end - span.begin;
    EXPECT_NEAR(static_cast<double>(heard) / kRate, 0.9, 0.03);
}

} // namespace
} // namespace bopple
