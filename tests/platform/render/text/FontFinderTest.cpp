// Where the fonts come from: fontconfig's choice, and the well-known font
// files when fontconfig has none.
#include "platform/render/text/FontFinder.h"
#include "support/EmptyFontconfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace bopple {
namespace {

// Both files must be installed for the file-list test, which is skipped otherwise.
constexpr const char* kJapanese = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";
constexpr const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Copies the array of probe characters into the vector that FontCovers is called with.
std::vector<char32_t> JapaneseProbe() {
    return {std::begin(kJapaneseProbe), std::end(kJapaneseProbe)};
}

TEST(FontFinder, FontFilesGiveAJapaneseFaceFirstThenALatinOne) {
    for (const char* file : {kJapanese, kLatin})
        if (!std::filesystem::exists(file))
            GTEST_SKIP() << file << " is not installed (scripts/setup installs it)";
    const struct {
        const char* what;
        std::vector<std::string> files;
        const char* main; // nullptr: none
    } cases[] = {
        {"the Japanese face, though listed second",
         {"/nowhere/a.ttf", kLatin, kJapanese},
         kJapanese},
        {"a Latin face when no file has Japanese glyphs", {"/nowhere/a.ttf", kLatin}, kLatin},
        {"nothing when no file is there", {"/nowhere/a.ttf", "/nowhere/b.otf"}, nullptr},
        {"nothing from an empty list", {}, nullptr},
    };
    // A case with no main font must give no set and a message about the font files; the others
    // must pick exactly the path named, passing over files that do not exist.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const std::optional<FontSet> fonts = FontsFromFiles(c.files, error);
        if (!c.main) {
            EXPECT_FALSE(fonts);
            EXPECT_NE(error.find("font files"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(fonts) << error;
        EXPECT_EQ(fonts->main.path, c.main);
        // Checked both ways: the Japanese face has to cover the probe and the Latin one must not,
        // or it could not stand for a list without Japanese glyphs.
        EXPECT_EQ(FontCovers(fonts->main, JapaneseProbe()), c.main == kJapanese);
    }
}

TEST(FontFinder, AnEmptyFontconfigFallsBackToAWellKnownFontFile) {
    // Kept alive to the end of the test, as both searches below have to meet a fontconfig without
    // fonts.
    const test::EmptyFontconfig none;
    std::string error, note;
    // Called without a file list, so the default one is used. The search succeeds, and the note
    // tells why fontconfig was passed over and which file was taken.
    const std::optional<FontSet> fonts = FindFonts(error, &note);
    ASSERT_TRUE(fonts) << error;
    EXPECT_NE(note.find("fontconfig lists no fonts"), std::string::npos) << note;
    EXPECT_NE(note.find(fonts->main.path), std::string::npos) << note;
    EXPECT_TRUE(FontCovers(fonts->main, JapaneseProbe())) << fonts->main.path;

    // With neither, nothing, and both reasons.
    EXPECT_FALSE(FindFonts(error, &note, {}));
    // The empty list passed above takes the fallback away as well, so the error has to carry the
    // reason from each of the two steps.
    EXPECT_NE(error.find("fontconfig lists no fonts"), std::string::npos) << error;
    EXPECT_NE(error.find("font files"), std::string::npos) << error;
}

} // namespace
} // namespace bopple
