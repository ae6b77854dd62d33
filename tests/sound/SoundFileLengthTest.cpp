// The game's sound files give the same lengths whether a run decodes them
// (a device is open) or reads their lengths alone (headless): the two kinds of
// run keep the same time.
#include "platform/audio/SndfileClipLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace bopple {
namespace {

namespace fs = std::filesystem;

TEST(SoundFileLength, EveryGameSoundIsAsLongReadForItsLengthAsDecoded) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(BOPPLE_BUILT_ASSETS) / "sound")) {
        if (entry.path().extension() != ".ogg")
            continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        const std::optional<AudioClip> decoded =
            ReadSoundFile(entry.path().string(), SndfileClipLoader::Decode::Samples);
        const std::optional<AudioClip> length =
            ReadSoundFile(entry.path().string(), SndfileClipLoader::Decode::LengthOnly);
        ASSERT_TRUE(decoded && length);
        EXPECT_DOUBLE_EQ(length->lengthSeconds, decoded->lengthSeconds);
    }
    EXPECT_GT(files, 0) << "the build's sound files are there";
}

} // namespace
} // namespace bopple
