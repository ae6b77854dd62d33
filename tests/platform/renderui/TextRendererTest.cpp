// The text texture cache: one upload for each (string, pixel size, outline),
// the least recently used dropped past its bound.
#include "platform/renderui/UiDrawing.h"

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
        ASSERT_TRUE(texts.Init(error)) << error;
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

} // namespace
} // namespace bopple::test
