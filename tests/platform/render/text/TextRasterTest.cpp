// Text without a GPU: the fonts fontconfig finds, UTF-8 decoding, the
// coverage bitmaps SDL2_ttf makes for the game's strings, and the same made
// on a worker thread with faces of its own while the caller goes on with
// its own.
#include "platform/render/text/TextRaster.h"
#include "platform/render/text/FontFinder.h"
#include "platform/render/text/TextRasterWorker.h"
#include "platform/render/text/TextRenderer.h"
#include "platform/render/text/Utf8.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace bopple {
namespace {

// Pixels of a channel (0 fill, 1 outline) above half coverage.
int Covered(const TextBitmap& b, int channel) {
    int count = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if ((channel == 0 ? b.Fill(x, y) : b.Outline(x, y)) > 127)
                ++count;
    return count;
}

TEST(Utf8, DecodesCharactersWithTheirBytes) {
    const std::vector<Utf8Char> chars = DecodeUtf8("a\xC3\x97\xE3\x81\x82\xF0\x9F\x98\x80");
    ASSERT_EQ(chars.size(), 4u);
    const std::vector<std::pair<char32_t, std::size_t>> expected{
        {U'a', 1}, {U'×', 2}, {U'あ', 3}, {U'\U0001F600', 4}};
    std::size_t offset = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        EXPECT_EQ(chars[i].code, expected[i].first);
        EXPECT_EQ(chars[i].length, expected[i].second);
        EXPECT_EQ(chars[i].offset, offset);
        offset += chars[i].length;
    }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t count;
    };
    for (const Case& c :
         {Case{"lone continuation", "\x80", 1}, Case{"cut short", "\xE3\x81", 2},
          Case{"overlong slash", "\xC0\xAF", 2}, Case{"surrogate", "\xED\xA0\x80", 3},
          Case{"past Unicode", "\xF4\x90\x80\x80", 4},
          Case{"bad lead",
               "\xFF"
               "a",
               2}}) {
        const std::vector<Utf8Char> chars = DecodeUtf8(c.bytes);
        ASSERT_EQ(chars.size(), c.count) << c.name;
        EXPECT_EQ(chars.front().code, 0xFFFDu) << c.name;
        std::size_t bytes = 0;
        for (const Utf8Char& ch : chars)
            bytes += ch.length;
        EXPECT_EQ(bytes, c.bytes.size()) << c.name;
    }
}

class TextRasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const std::optional<FontSet> fonts = FindFonts(error);
        ASSERT_TRUE(fonts) << error;
        found = *fonts;
        ASSERT_TRUE(raster.Open(found, error)) << error;
    }
    FontSet found;
    TextRaster raster;
};

TEST_F(TextRasterTest, TheMainFontHasJapaneseGlyphs) {
    // By fontconfig's coverage and by SDL_ttf's own look-up of the face it opened.
    EXPECT_TRUE(FontCovers(raster.Fonts().main, {U'あ', U'漢', U'ア'})) << raster.Fonts().main.path;
    for (char32_t c : {U'あ', U'漢', U'ゴ', U'A'})
        EXPECT_TRUE(raster.MainHasGlyph(c)) << static_cast<unsigned>(c);
    // The symbols the game writes are drawn by the main face or a fallback.
    for (char32_t c : kSymbolProbe)
        EXPECT_TRUE(raster.CanDraw(c)) << static_cast<unsigned>(c);
}

TEST_F(TextRasterTest, LatinLettersAreProportional) {
    // "iiii" is much narrower than "WWWW" in a face that reads well in English.
    const TextBitmap narrow = raster.Render("iiii", 40, 0);
    const TextBitmap wide = raster.Render("WWWW", 40, 0);
    EXPECT_LT(narrow.width * 2, wide.width);
}

TEST_F(TextRasterTest, StringsRenderAtTheirPixelSize) {
    struct Case {
        const char* text;
        int pixels;
    };
    for (const Case& c : {Case{"BOPPLE", 24}, Case{"BOPPLE", 96}, Case{"ふたりで対戦", 48},
                          Case{"★★★", 40}, Case{"勝負！", 40}, Case{"×5", 64}}) {
        const TextBitmap b = raster.Render(c.text, c.pixels, 0);
        ASSERT_FALSE(b.Empty()) << c.text;
        EXPECT_EQ(b.margin, 0);
        // One line is about as tall as the size asked for.
        EXPECT_GE(b.height, c.pixels) << c.text;
        EXPECT_LE(b.height, c.pixels * 2) << c.text;
        EXPECT_GT(Covered(b, 0), c.pixels) << c.text;
        EXPECT_EQ(Covered(b, 1), 0) << c.text;
        // The visual middle lies inside the line.
        EXPECT_GT(b.middle, 0.2f * b.height) << c.text;
        EXPECT_LT(b.middle, 0.8f * b.height) << c.text;
    }
    // Twice the size, twice the bitmap: a larger screen gets sharp text, not a blown-up one.
    const TextBitmap small = raster.Render("OK", 30, 0);
    const TextBitmap large = raster.Render("OK", 60, 0);
    EXPECT_NEAR(static_cast<float>(large.height) / small.height, 2.0f, 0.15f);
    EXPECT_NEAR(static_cast<float>(large.width) / small.width, 2.0f, 0.25f);
}

TEST_F(TextRasterTest, AnOutlineRingsTheFill) {
    const TextBitmap plain = raster.Render("GO!!", 60, 0);
    const TextBitmap ringed = raster.Render("GO!!", 60, 4);
    EXPECT_EQ(ringed.margin, 4);
    EXPECT_EQ(ringed.width, plain.width + 8);
    EXPECT_EQ(ringed.height, plain.height + 8);
    // The fill is the same, moved in by the margin.
    EXPECT_EQ(Covered(ringed, 0), Covered(plain, 0));
    // Outline pixels lie outside the fill too: left of the first letter's ink.
    EXPECT_GT(Covered(ringed, 1), Covered(plain, 0) / 4);
    int firstFill = ringed.width, firstRing = ringed.width;
    for (int y = 0; y < ringed.height; ++y)
        for (int x = 0; x < ringed.width; ++x) {
            if (ringed.Fill(x, y) > 127)
                firstFill = std::min(firstFill, x);
            if (ringed.Outline(x, y) > 127)
                firstRing = std::min(firstRing, x);
        }
    EXPECT_LT(firstRing, firstFill);
    EXPECT_GE(firstFill - firstRing, 2);
}

TEST_F(TextRasterTest, LinesStackAndOddInputIsSafe) {
    const TextBitmap one = raster.Render("TITLE", 40, 0);
    const TextBitmap two = raster.Render("TITLE\nタイトルへ", 40, 0);
    EXPECT_GT(two.height, one.height * 3 / 2);
    EXPECT_TRUE(raster.Render("", 40, 0).Empty());
    EXPECT_TRUE(raster.Render("x", 0, 0).Empty());
    // Malformed bytes are drawn as replacement boxes, not dropped into SDL_ttf.
    EXPECT_FALSE(raster
                     .Render("A\xFF\xFE"
                             "B",
                             40, 0)
                     .Empty());
}

TEST_F(TextRasterTest, AWorkerMakesTheCallersPicturesInTheOrderAsked) {
    const std::vector<TextJob> jobs{
        {"READY", 160, TextRenderer::OutlineFor(160)},
        {"GO!!", 300, TextRenderer::OutlineFor(300)},
        {"はなぢ！", 200, 0},
        {" ", 150, 0}, // draws nothing
    };
    TextRasterWorker worker;
    ASSERT_TRUE(worker.Start(found));
    for (const TextJob& job : jobs)
        worker.Ask(job);
    // The caller rasterises with its own faces meanwhile.
    std::vector<TextBitmap> expected;
    for (const TextJob& job : jobs)
        expected.push_back(raster.Render(job.text, job.pixelSize, job.outline));
    ASSERT_TRUE(worker.WaitUntilIdle(std::chrono::seconds(30)));

    const std::vector<RasterisedText> done = worker.TakeDone();
    ASSERT_EQ(done.size(), jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(jobs[i].text);
        EXPECT_TRUE(done[i].made);
        EXPECT_EQ(done[i].job.text, jobs[i].text);
        EXPECT_EQ(done[i].job.pixelSize, jobs[i].pixelSize);
        EXPECT_EQ(done[i].bitmap.width, expected[i].width);
        EXPECT_EQ(done[i].bitmap.height, expected[i].height);
        EXPECT_EQ(done[i].bitmap.middle, expected[i].middle);
        EXPECT_TRUE(done[i].bitmap.coverage == expected[i].coverage);
        if (expected[i].Empty()) {
            EXPECT_TRUE(done[i].levels.empty());
            continue;
        }
        // Every mipmap level, down to 1 x 1, the first the picture itself.
        ASSERT_FALSE(done[i].levels.empty());
        EXPECT_TRUE(done[i].levels.front() == expected[i].coverage);
        EXPECT_EQ(done[i].levels.back().size(), 2u);
    }
    EXPECT_TRUE(worker.TakeDone().empty()) << "each is handed back once";
}

TEST_F(TextRasterTest, AWorkerStopsWhileTextsAreStillAsked) {
    {
        TextRasterWorker worker;
        ASSERT_TRUE(worker.Start(found));
        for (int i = 0; i < 50; ++i)
            worker.Ask({"CONGRATULATIONS! " + std::to_string(i), 300, 17});
    }
    // The caller's faces still work after the worker's are closed.
    EXPECT_FALSE(raster.Render("READY", 64, 3).Empty());
}

} // namespace
} // namespace bopple
