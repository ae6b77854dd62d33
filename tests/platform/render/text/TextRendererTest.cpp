// The text texture cache: one upload for each (string, pixel size, outline),
// the least recently used dropped past its bound.
#include "support/UiDrawing.h"

#include "platform/render/text/TextRenderer.h"

#include <gtest/gtest.h>

namespace bopple::test {
namespace {

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl.ok)
            GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
        KeepGlDriverLoaded();
        std::string error;
        ASSERT_TRUE(texts.Ready(error)) << error;
    }
    // The texture name a string gets now.
    unsigned int Name(const char* text, int pixels = 32, int outline = 0) {
        const TextTexture* t = texts.Get(text, pixels, outline);
        return t ? t->texture : 0;
    }

    GlTestContext gl{64, 64};
    TextRenderer texts{3};
};

TEST_F(TextRendererTest, EachKeyIsUploadedOnce) {
    const unsigned int first = Name("READY");
    ASSERT_NE(first, 0u);
    EXPECT_EQ(Name("READY"), first);
    EXPECT_EQ(texts.TexturesMade(), 1u);
    // Another size or an outline is another texture.
    EXPECT_NE(Name("READY", 48), first);
    EXPECT_NE(Name("READY", 32, 2), first);
    EXPECT_EQ(texts.TexturesMade(), 3u);
    // An empty string has nothing to draw and makes nothing.
    EXPECT_EQ(texts.Get("", 32, 0), nullptr);
    EXPECT_EQ(texts.TexturesMade(), 3u);
    // The texture is the string's size: wider for a longer string.
    const TextTexture* shortOne = texts.Get("GO", 32, 0);
    const int shortWidth = shortOne->width;
    const TextTexture* longOne = texts.Get("GO GO GO", 32, 0);
    EXPECT_GT(longOne->width, shortWidth * 2);
}

TEST(TextMipmaps, EachLevelAveragesTwoByTwoBlocks) {
    // 3 x 2, two channels: (coverage, fill) per pixel.
    const std::vector<unsigned char> picture = {
        0, 10, 255, 20, 100, 30, //
        0, 10, 255, 20, 100, 30, //
    };
    EXPECT_EQ(HalveTwoChannels(picture, 3, 2), (std::vector<unsigned char>{128, 15}));
    // 1 x 3: to 1 x 1, the side of 1 stays 1 and the odd last row is left out.
    EXPECT_EQ(HalveTwoChannels({0, 0, 200, 200, 40, 40}, 1, 3),
              (std::vector<unsigned char>{100, 100}));
}

TEST_F(TextRendererTest, TextTexturesHaveEveryMipmapLevel) {
    const TextTexture* t = texts.Get("READY", 32, 2);
    ASSERT_NE(t, nullptr);
    glBindTexture(GL_TEXTURE_2D, t->texture);
    GLint maxLevel = 0, lastWidth = 0, lastHeight = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, maxLevel, GL_TEXTURE_WIDTH, &lastWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, maxLevel, GL_TEXTURE_HEIGHT, &lastHeight);
    EXPECT_EQ(lastWidth, 1);
    EXPECT_EQ(lastHeight, 1);
    int halvings = 0;
    while ((std::max(t->width, t->height) >> halvings) > 1)
        ++halvings;
    EXPECT_EQ(maxLevel, halvings) << "a level for each halving of the longer side";
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(TextRendererTest, TheLeastRecentlyUsedGoesPastTheBound) {
    Name("a");
    Name("b");
    Name("c");
    EXPECT_EQ(texts.CachedCount(), 3u);
    // "a" is used again, so "b" is now the oldest and goes for "d".
    Name("a");
    Name("d");
    EXPECT_EQ(texts.CachedCount(), 3u);
    EXPECT_EQ(texts.TexturesMade(), 4u);
    Name("a");
    Name("c");
    Name("d");
    EXPECT_EQ(texts.TexturesMade(), 4u);
    Name("b");
    EXPECT_EQ(texts.TexturesMade(), 5u);
    EXPECT_EQ(texts.CachedCount(), 3u);
}

TEST_F(TextRendererTest, BigTextsMadeAsideStandInAtTheNearestSizeUntilDone) {
    using namespace std::chrono_literals;
    TextRenderer aside{8};
    std::string error;
    ASSERT_TRUE(aside.Ready(error)) << error;
    ASSERT_TRUE(aside.RasteriseBigAside());
    constexpr int kBig = TextRenderer::kAsidePixels;
    const int ring = TextRenderer::OutlineFor(kBig * 2);

    // A big text with nothing to stand in is not drawn until it is made;
    // asked again before that, it is not asked twice.
    EXPECT_EQ(aside.Get("GO!!", kBig * 2, ring), nullptr);
    EXPECT_EQ(aside.Get("GO!!", kBig * 2, ring), nullptr);
    // Small texts are made at once.
    EXPECT_NE(aside.Get("GO!!", 48, 3), nullptr);
    EXPECT_EQ(aside.TexturesMade(), 1u);
    // The outlined one stands in for an outlined text, never the plain one.
    EXPECT_EQ(aside.Get("GO!!", kBig, 0), nullptr);
    const TextTexture* standIn = aside.Get("GO!!", kBig * 2 + 10, ring);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->pixelSize, 48);

    ASSERT_TRUE(aside.WaitForAside(30s));
    const TextTexture* made = aside.Get("GO!!", kBig * 2, ring);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->pixelSize, kBig * 2);
    EXPECT_EQ(aside.TexturesMade(), 4u) << "the four texts asked, each once";
    // The picture is the one made in place.
    const TextTexture* inPlace = texts.Get("GO!!", kBig * 2, ring);
    ASSERT_NE(inPlace, nullptr);
    EXPECT_EQ(made->width, inPlace->width);
    EXPECT_EQ(made->height, inPlace->height);
    EXPECT_EQ(made->middle, inPlace->middle);
    // Of the sizes it has, the nearest stands in.
    standIn = aside.Get("GO!!", kBig * 2 - 20, ring);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->pixelSize, kBig * 2);
}

} // namespace
} // namespace bopple::test
