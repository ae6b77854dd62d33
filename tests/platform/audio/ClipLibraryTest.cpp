/*
 * Checks how the clip library turns a path into a clip: from its catalogue of registered lengths,
 * from a loader, or to null with a warning. The fixture takes the library from a real set of
 * services, so its warnings land in that log and are counted there. The loader test puts a map and
 * a call counter in place of the disk, which shows both which source won and how often the loader
 * was consulted.
 */
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/AudioServer.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace bopple {
namespace {

std::size_t WarningsAbout(const Log& log, const std::string& what) {
    const auto& lines = log.Recent();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.find(what) != std::string::npos;
    }));
}

struct ClipLibraryTest : ::testing::Test {
    Services services;
    // Refers into services, so it must be declared after it: members are initialised in
    // declaration order.
    ClipLibrary& clips = services.audio.Clips();
};

TEST_F(ClipLibraryTest, FindsRegisteredClipsByPathWithTheirNameAndLength) {
    clips.Register("sound/click", 0.25);
    const AudioClip* clip = clips.Load("sound/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path, "sound/click");
    EXPECT_EQ(clip->name, "click");
    EXPECT_EQ(clip->lengthSeconds, 0.25);
    EXPECT_EQ(clips.Load("sound/click"), clip);

    // Registering again sets the length of the clip already handed out.
    clips.Register("sound/click", 0.5);
    EXPECT_EQ(clip->lengthSeconds, 0.5);
    EXPECT_EQ(clips.Count(), 1u);
}

TEST_F(ClipLibraryTest, AMissingPathWarnsOncePerPath) {
    EXPECT_EQ(clips.Load("sound/nope"), nullptr);
    EXPECT_EQ(clips.Load("sound/nope"), nullptr);
    EXPECT_EQ(clips.Load("sound/nope"), nullptr);
    EXPECT_EQ(WarningsAbout(services.log, "sound/nope"), 1u);

    EXPECT_EQ(clips.Load("sound/other"), nullptr);
    EXPECT_EQ(WarningsAbout(services.log, "sound/other"), 1u);

    // Content that registers it late is heard from then on.
    clips.Register("sound/nope", 1.0);
    EXPECT_NE(clips.Load("sound/nope"), nullptr);
}

TEST_F(ClipLibraryTest, ContentErrorsInTheCatalogueFailLoudly) {
    EXPECT_THROW(clips.Register("", 1.0), std::invalid_argument);
    EXPECT_THROW(clips.Register("sound/click", -0.1), std::invalid_argument);
    // Neither rejected call may leave an entry behind, so the count is still zero after both
    // throws.
    EXPECT_EQ(clips.Count(), 0u);
}

struct FileLoader final : ClipLoader {
    // The transparent std::less<> lets find take the string_view directly, without building a
    // std::string.
    std::map<std::string, double, std::less<>> files;
    int asked = 0;

    std::optional<AudioClip> Load(std::string_view path) override {
        ++asked;
        auto it = files.find(path);
        if (it == files.end())
            return std::nullopt;
        // Only the length is set here; the test below expects the library to fill in path and name
        // from the path it was asked for.
        AudioClip clip;
        clip.lengthSeconds = it->second;
        return clip;
    }
};

TEST_F(ClipLibraryTest, TheLoaderIsAskedOncePerPathAndItsFilesWinOverTheCatalogue) {
    auto owned = std::make_unique<FileLoader>();
    // Taken before the move: ownership passes to the library but the object keeps its address, so
    // the reference stays usable while the library holds the loader.
    FileLoader& loader = *owned;
    loader.files["sound/from_file"] = 2.0;
    loader.files["sound/click"] = 9.0;
    clips.SetLoader(std::move(owned));
    const AudioClip& registered = clips.Register("sound/click", 0.25);
    clips.Register("sound/catalogue_only", 0.5);

    const AudioClip* clip = clips.Load("sound/from_file");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "from_file");
    EXPECT_EQ(clip->lengthSeconds, 2.0);
    EXPECT_EQ(clips.Load("sound/from_file"), clip);
    EXPECT_EQ(loader.asked, 1);

    // A real file's length wins over the catalogue's nominal one, in the clip
    // the catalogue handed out, and content registering it again keeps it.
    EXPECT_EQ(clips.Load("sound/click"), &registered);
    EXPECT_EQ(registered.lengthSeconds, 9.0);
    EXPECT_EQ(registered.path, "sound/click");
    EXPECT_EQ(registered.name, "click");
    clips.Register("sound/click", 0.25);
    EXPECT_EQ(registered.lengthSeconds, 9.0);
    // One question for from_file and one for click; neither the second Register nor the repeated
    // Load adds to it.
    EXPECT_EQ(loader.asked, 2);

    // Without a file the catalogue is the fallback, quietly.
    const AudioClip* fallback = clips.Load("sound/catalogue_only");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->lengthSeconds, 0.5);
    EXPECT_EQ(clips.Load("sound/catalogue_only"), fallback);
    EXPECT_EQ(loader.asked, 3);
    EXPECT_EQ(WarningsAbout(services.log, "catalogue_only"), 0u);

    // Missing from both: one question, one warning.
    EXPECT_EQ(clips.Load("sound/gone"), nullptr);
    EXPECT_EQ(clips.Load("sound/gone"), nullptr);
    EXPECT_EQ(loader.asked, 4);
    EXPECT_EQ(WarningsAbout(services.log, "sound/gone"), 1u);
}

TEST(ClipName, DropsOnlyTheSoundFolder) {
    EXPECT_EQ(ClipNameFromPath("sound/se_push"), "se_push");
    EXPECT_EQ(ClipNameFromPath("sound/bgm/title"), "bgm/title");
    EXPECT_EQ(ClipNameFromPath("music/title"), "music/title");
    // Shares the first five letters but not the slash, so nothing is dropped.
    EXPECT_EQ(ClipNameFromPath("sounds/x"), "sounds/x");
}

} // namespace
} // namespace bopple
