// Writing sound files: the same sound gives the same bytes, and what is
// written reads back.
#include "soundgen/SoundFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace soundgen {
namespace {

// "123456789" is the customary check input for CRCs. Ogg's CRC-32 starts from zero and is not
// inverted at the end, so its answer differs from the one zip files use, 0xCBF43926.
TEST(SoundFile, OggPageChecksumIsTheStandardOne) {
    const std::string check = "123456789";
    EXPECT_EQ(OggCrc(reinterpret_cast<const unsigned char*>(check.data()), check.size()),
              0x89A1897Fu);
}

// Binary mode keeps line-ending translation out of the comparison. A file that cannot be opened
// comes back empty.
std::vector<unsigned char> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundFile, TheSameSoundGivesTheSameBytesAndReadsBack) {
    Samples tone(Frames(0.5));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * static_cast<float>(std::sin(2.0 * kPi * 440.0 * Seconds(i)));
    const bopple::test::TempFolder temp("soundfile");
    const std::filesystem::path& root = temp.path;
    for (bool ogg : {true, false}) {
        SCOPED_TRACE(ogg ? "ogg" : "wav");
        std::vector<std::vector<unsigned char>> runs;
        for (const char* folder : {"a", "b"}) {
            std::filesystem::create_directories(root / folder);
            // Both runs use the same name and samples and differ only in the folder, so the path
            // must not find its way into the bytes.
            const WrittenFile file = WriteSound(root / folder, "tone", tone, ogg);
            ASSERT_TRUE(file.ok) << file.error;
            EXPECT_EQ(file.path.extension(), ogg ? ".ogg" : ".wav");
            runs.push_back(Bytes(file.path));

            SF_INFO info{};
            SNDFILE* read = sf_open(file.path.c_str(), SFM_READ, &info);
            ASSERT_NE(read, nullptr) << sf_strerror(nullptr);
            EXPECT_EQ(info.frames, static_cast<sf_count_t>(tone.size()));
            EXPECT_EQ(info.samplerate, kSampleRate);
            std::vector<float> back(tone.size());
            sf_readf_float(read, back.data(), info.frames);
            sf_close(read);
            // Lossy, but the same tone.
            EXPECT_NEAR(back[tone.size() / 2], tone[tone.size() / 2], 0.05f);
        }
        // Two unreadable files would both be empty and compare equal, so this has to hold for the
        // next check to mean anything.
        EXPECT_FALSE(runs[0].empty());
        // An Ogg stream carries a serial number; one picked at random for each file would show up
        // here.
        EXPECT_EQ(runs[0], runs[1]);
    }
}

} // namespace
} // namespace soundgen
