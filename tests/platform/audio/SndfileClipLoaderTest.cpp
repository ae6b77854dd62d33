#include "platform/audio/SndfileClipLoader.h"
#include "platform/assets/AssetFolder.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/SoundFiles.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bopple {
namespace {

namespace fs = std::filesystem;

// Counts matching lines rather than occurrences, whatever their level, so debug lines count as
// well as warnings.
std::size_t LinesAbout(const Log& log, const std::string& what) {
    std::size_t count = 0;
    for (const std::string& line : log.Recent())
        if (line.find(what) != std::string::npos)
            ++count;
    return count;
}

struct SndfileClipLoaderTest : ::testing::Test {
    Services services;
    test::TempFolder folder{"assets"};
    fs::path assets = folder.path;
    // Built from assets and the log, so it has to stay declared after both; it is given no decode
    // mode, and the tests below get samples from it.
    SndfileClipLoader loader{assets.string(), services.log};

    // Clip paths carry the folder but no extension: "sound/ramp" is asked for, and
    // Sound("ramp.wav") is the file that answers it.
    fs::path Sound(const std::string& file) const { return assets / "sound" / file; }
};

TEST_F(SndfileClipLoaderTest, ReadsA16BitWavSampleForSampleWithItsExactLength) {
    // Three seconds' worth would be dull; 1001 frames of a ramp with both ends
    // of the 16-bit range is enough to see every sample come back as written.
    std::vector<std::int16_t> written(1001);
    // The integer ramp hits both ends exactly: i = 0 gives -32768, and i = 1000 gives -32768 +
    // 65535 = 32767. The largest product, 65535000, still fits an int.
    for (std::size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<std::int16_t>(-32768 + static_cast<int>(i) * 65535 / 1000);
    test::WriteWav16(Sound("ramp.wav"), 1, 22050, written);

    const std::optional<AudioClip> clip = loader.Load("sound/ramp");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->FrameCount(), 1001u);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds, 1001.0 / 22050.0);
    EXPECT_EQ(clip->samples, written);
    EXPECT_EQ(clip->samples.front(), -32768);
    EXPECT_EQ(clip->samples.back(), 32767);
}

TEST_F(SndfileClipLoaderTest, ReadsAFloatStereoWavInterleavedAndClipped) {
    // Left, right frames; the last frame is beyond full scale and clips.
    const std::vector<float> written = {0.0f, 0.5f, -0.25f, 1.0f, -1.0f, 0.125f, 1.5f, -2.0f};
    test::WriteSound(Sound("pair.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000, written);

    const std::optional<AudioClip> clip = loader.Load("sound/pair");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 48000);
    EXPECT_EQ(clip->FrameCount(), 4u);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds, 4.0 / 48000.0);
    // Full scale is 32767 in both directions: 0.5 becomes 16383.5 and rounds to 16384, -0.25
    // becomes -8191.75 and rounds to -8192. Both -1.0 and the clipped -2.0 end at -32767, so
    // -32768 does not occur here.
    const std::vector<std::int16_t> expected = {0,      16384, -8192, 32767,
                                                -32767, 4096,  32767, -32767};
    EXPECT_EQ(clip->samples, expected);
}

TEST_F(SndfileClipLoaderTest, DecodesAnOggVorbisToItsExactLengthAndCloseToItsTone) {
    constexpr int kRate = 44100;
    constexpr std::size_t kFrames = 33075; // 0.75 s
    const std::vector<float> tone = test::Sine(440.0, kRate, kFrames, 0.5f, 2);
    test::WriteSound(Sound("tone.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, kRate, tone);

    const std::optional<AudioClip> clip = loader.Load("sound/tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, kRate);
    // Has to be an ASSERT: the loop below indexes the decoded samples by the position in the
    // written tone, and a shorter clip would be read past its end.
    ASSERT_EQ(clip->FrameCount(), kFrames);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds, 0.75);
    // Lossy, but the same tone: the error is small against its level.
    double error = 0.0;
    double level = 0.0;
    for (std::size_t i = 0; i < tone.size(); ++i) {
        // Back to the scale of the written floats, with the same 32767 as full scale, so the two
        // can be subtracted.
        const double decoded = clip->samples[i] / 32767.0;
        error += (decoded - tone[i]) * (decoded - tone[i]);
        level += static_cast<double>(tone[i]) * tone[i];
    }
    // A ratio of root sums of squares, so it does not depend on the tone's length. The sine of
    // amplitude 0.5 has an RMS of about 0.354, which allows an RMS error of about 0.018.
    EXPECT_LT(std::sqrt(error / level), 0.05);
}

TEST_F(SndfileClipLoaderTest, PrefersTheOggAndReadsLengthsAloneWhenAskedTo) {
    // The two files differ in length so that the length tells which was read: 4410 frames are 0.1
    // s, the WAV's 8820 are 0.2 s.
    test::WriteSound(Sound("both.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100,
                     test::Sine(440.0, 44100, 4410, 0.5f));
    test::WriteSound(Sound("both.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
                     test::Sine(440.0, 44100, 8820, 0.5f));
    const std::optional<AudioClip> ogg = loader.Load("sound/both");
    ASSERT_TRUE(ogg);
    EXPECT_DOUBLE_EQ(ogg->lengthSeconds, 0.1);

    // The same choice of file must hold in this mode, or a run without samples would time its
    // clips differently from one with them.
    SndfileClipLoader lengths(assets.string(), services.log, SndfileClipLoader::Decode::LengthOnly);
    const std::optional<AudioClip> clip = lengths.Load("sound/both");
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds, 0.1);
    EXPECT_TRUE(clip->samples.empty());
    EXPECT_FALSE(clip->HasSamples());
}

TEST_F(SndfileClipLoaderTest, LengthsFromTheOggPagesAreTheDecodedLengths) {
    // Odd lengths, mono and stereo, other rates (the game's own files are
    // checked with the game's sounds).
    struct Case {
        const char* name;
        int channels;
        int rate;
        std::size_t frames;
    };
    // None of these lengths is a whole number of Vorbis blocks, whose sizes are powers of two, so
    // the end has to be trimmed to the exact frame. 37 frames are fewer than even the smallest
    // block of 64.
    const Case cases[] = {{"short", 1, 44100, 37},
                          {"odd", 1, 44100, 44100 + 4097},
                          {"stereo", 2, 48000, 96000 + 11},
                          {"low", 1, 22050, 22050 * 3 + 5}};
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        test::WriteSound(Sound(std::string(c.name) + ".ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                         c.channels, c.rate, test::Sine(330.0, c.rate, c.frames, 0.4f, c.channels));
        files.push_back(Sound(std::string(c.name) + ".ogg"));
    }
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::optional<AudioClip> decoded =
            ReadSoundFile(file.string(), SndfileClipLoader::Decode::Samples);
        const std::optional<AudioClip> length =
            ReadSoundFile(file.string(), SndfileClipLoader::Decode::LengthOnly);
        ASSERT_TRUE(decoded && length);
        // One frame too many or too few would fail: at 48000 Hz it is about 0.00002 s, far beyond
        // the few rounding steps this comparison allows.
        EXPECT_DOUBLE_EQ(length->lengthSeconds, decoded->lengthSeconds);
        EXPECT_FALSE(length->HasSamples());
    }
}

TEST_F(SndfileClipLoaderTest, AMissingFileIsNoClipAndABrokenOneIsOneWarningNamingIt) {
    // Lengths only (no device): a missing file is the library's to report.
    SndfileClipLoader lengths(assets.string(), services.log, SndfileClipLoader::Decode::LengthOnly);
    EXPECT_FALSE(lengths.Load("sound/absent"));
    EXPECT_EQ(LinesAbout(services.log, "absent"), 0u);

    // An ofstream does not create folders; without this the write would fail silently and the file
    // would be missing instead of broken.
    fs::create_directories(assets / "sound");
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(Sound("broken.wav")) << "not a sound file at all";
    EXPECT_FALSE(loader.Load("sound/broken"));
    EXPECT_EQ(LinesAbout(services.log, Sound("broken.wav").string()), 1u);

    // A valid file of 100 frames, refused for its channel count alone.
    test::WriteSound(Sound("surround.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 44100,
                     std::vector<float>(300, 0.1f));
    EXPECT_FALSE(loader.Load("sound/surround"));
    EXPECT_EQ(LinesAbout(services.log, "3 channels"), 1u);
}

// Files cut short (a copy that stopped half way) or damaged: each is at most
// the sound that is left in it, or no clip with one warning, and never ends
// the run; a header's length is not taken on trust for the buffer.
TEST_F(SndfileClipLoaderTest, ACutOrDamagedFileCostsThatClipAloneAndNeverTheRun) {
    constexpr int kRate = 44100;
    constexpr std::size_t kFrames = 4 * 44100; // long enough to be cut after its set-up
    const std::vector<float> tone = test::Sine(440.0, kRate, kFrames, 0.5f, 2);
    struct Case {
        const char* name;
        int format;
        // What is done to the written file.
        void (*harm)(const fs::path&);
        // What the loader says: a clip cut short, nothing (libsndfile itself
        // takes a WAV's length from what is there), or no clip.
        const char* said;
    };
    const auto half = [](const fs::path& file) {
        fs::resize_file(file, fs::file_size(file) / 2);
    };
    const auto scramble = [](const fs::path& file) {
        // The first page stays; the codec's set-up headers after it are noise.
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(200);
        for (int i = 0; i < 4000; ++i)
            out.put(static_cast<char>((i * 7919) & 0xff));
    };
    const Case cases[] = {{"cut.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, half, "cut short"},
                          {"cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, half, nullptr},
                          {"noise.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, scramble, "cannot read"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Sound(c.name);
        test::WriteSound(file, c.format, 2, kRate, tone);
        c.harm(file);
        for (const auto decode :
             {SndfileClipLoader::Decode::Samples, SndfileClipLoader::Decode::LengthOnly}) {
            std::string error;
            const std::optional<AudioClip> clip = ReadSoundFile(file.string(), decode, &error);
            if (!clip) {
                EXPECT_FALSE(error.empty());
                continue;
            }
            EXPECT_GT(clip->lengthSeconds, 0.0);
            EXPECT_LE(clip->lengthSeconds, 4.0) << "no more than what was written";
            if (decode == SndfileClipLoader::Decode::Samples) {
                EXPECT_EQ(clip->samples.size(), clip->FrameCount() * 2);
                EXPECT_LT(clip->FrameCount(), kFrames);
            }
        }
        // Through the loader, with a device: at most one warning, naming the file.
        const std::string clipPath = "sound/" + fs::path(c.name).stem().string();
        const std::size_t before = LinesAbout(services.log, file.string());
        const std::optional<AudioClip> loaded = loader.Load(clipPath);
        EXPECT_EQ(LinesAbout(services.log, file.string()), before + (c.said ? 1 : 0));
        if (c.said) {
            EXPECT_NE(services.log.Recent().back().find(c.said), std::string::npos)
                << services.log.Recent().back();
        }
        fs::remove(file);
    }
}

TEST_F(SndfileClipLoaderTest, InTheLibraryTheFileWinsAndTheCatalogueStandsInForMissingFiles) {
    test::WriteSound(Sound("click.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
                     test::Sine(1000.0, 44100, 2205, 0.5f));
    ClipLibrary& clips = services.audio.Clips();
    clips.SetLoader(std::make_unique<SndfileClipLoader>(assets.string(), services.log));
    clips.Register("sound/click", 0.12);
    clips.Register("sound/explosion", 1.4);

    const AudioClip* click = clips.Load("sound/click");
    ASSERT_NE(click, nullptr);
    // The file's 2205 frames at 44100 Hz are 0.05 s, which replaces the registered 0.12.
    EXPECT_DOUBLE_EQ(click->lengthSeconds, 0.05);
    EXPECT_TRUE(click->HasSamples());
    const AudioClip* explosion = clips.Load("sound/explosion");
    ASSERT_NE(explosion, nullptr);
    EXPECT_DOUBLE_EQ(explosion->lengthSeconds, 1.4);
    EXPECT_FALSE(explosion->HasSamples());
    // Without its file the explosion is not heard: that is said, once.
    EXPECT_EQ(LinesAbout(services.log, "explosion"), 1u);
}

TEST_F(SndfileClipLoaderTest, ClipsReadAheadOffTheMainThreadAreTheClipsReadOnFirstUse) {
    test::WriteSound(Sound("click.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100,
                     test::Sine(1000.0, 44100, 2205, 0.5f));
    test::WriteSound(Sound("music.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100,
                     test::Sine(220.0, 44100, 44100 + 7, 0.4f, 2));
    fs::create_directories(assets / "sound");
    std::ofstream(Sound("broken.wav")) << "not a sound file at all";
    ClipLibrary& clips = services.audio.Clips();
    clips.SetLoader(std::make_unique<SndfileClipLoader>(assets.string(), services.log));
    // One path for each case: already loaded, not yet read, unreadable and without a file. The
    // shared 1.4 s matches neither real file, so a clip still showing it took its length from the
    // catalogue.
    for (const char* path : {"sound/click", "sound/music", "sound/broken", "sound/explosion"})
        clips.Register(path, 1.4);
    const AudioClip* click = clips.Load("sound/click"); // asked before: not read again
    clips.Prefetch();

    const AudioClip* music = clips.Load("sound/music");
    ASSERT_NE(music, nullptr);
    // The reference copy is decoded here on the test's own thread, past the library, so any
    // difference would come from the reading ahead.
    const std::optional<AudioClip> direct =
        ReadSoundFile(Sound("music.ogg").string(), SndfileClipLoader::Decode::Samples);
    ASSERT_TRUE(direct);
    EXPECT_EQ(music->samples, direct->samples);
    EXPECT_EQ(music->channels, 2);
    EXPECT_DOUBLE_EQ(music->lengthSeconds, direct->lengthSeconds);
    EXPECT_EQ(clips.Load("sound/click"), click);
    // A broken file and a missing one are said once each, as without the
    // reading ahead; their catalogue lengths stand.
    EXPECT_DOUBLE_EQ(clips.Load("sound/broken")->lengthSeconds, 1.4);
    EXPECT_DOUBLE_EQ(clips.Load("sound/explosion")->lengthSeconds, 1.4);
    clips.Load("sound/broken");
    EXPECT_EQ(LinesAbout(services.log, Sound("broken.wav").string()), 1u);
    EXPECT_EQ(LinesAbout(services.log, "sound/explosion"), 1u);
}

TEST_F(SndfileClipLoaderTest, WithADeviceTheFirstMissingFileIsOneWarningNamingTheFolder) {
    // The order matters: sound/click comes first and takes the warning. The search below includes
    // the " (.ogg" after the path, since "sound/click" alone would also match sound/click_new.
    for (const char* path : {"sound/click", "sound/explosion", "sound/click_new"})
        EXPECT_FALSE(loader.Load(path));
    // The warning is the first; the others are debug lines naming no folder.
    EXPECT_EQ(LinesAbout(services.log,
                         "no sound file for sound/click (.ogg or .wav) in " + assets.string()),
              1u);
    EXPECT_EQ(LinesAbout(services.log, " in " + assets.string()), 1u);
    EXPECT_EQ(LinesAbout(services.log, "sound/explosion"), 1u);

    // No folder at all: the warning names every place searched.
    Services other;
    // Both candidates derive from the program folder: assets inside it, and share/bopple beside
    // it. The separate Services keeps this count apart from the lines logged above.
    const AssetFolder none = FindAssetFolder("", "/nowhere/bin/");
    SndfileClipLoader nowhere(none, other.log, SndfileClipLoader::Decode::Samples);
    EXPECT_FALSE(nowhere.Load("sound/click"));
    EXPECT_EQ(LinesAbout(other.log, "/nowhere/bin/assets, /nowhere/share/bopple"), 1u);
}

} // namespace
} // namespace bopple
