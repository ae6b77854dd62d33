// Texts rasterised on the worker thread: the same pictures as the caller's
// own raster makes, handed back in the order asked, while the caller goes on
// rasterising with its own faces.
#include "platform/render/text/TextRasterWorker.h"

#include "platform/render/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace bopple {
namespace {

using namespace std::chrono_literals;

class TextRasterWorkerTest : public ::testing::Test {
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

TEST_F(TextRasterWorkerTest, MakesTheCallersPicturesInTheOrderAsked) {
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
    ASSERT_TRUE(worker.WaitUntilIdle(30s));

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

TEST_F(TextRasterWorkerTest, StopsWhileTextsAreStillAsked) {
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
