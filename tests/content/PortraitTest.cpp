// The face select's portraits, drawn as the window draws a frame: the head
// stands at least a fifth of the screen's width tall, and the fat and the
// skinny head are plainly wider and narrower than the plain one.
#include "app/FramePainter.h"
#include "pads/PlayerSelect.h"
#include "platform/render/Png.h"
#include "platform/ui/UiRect.h"
#include "support/GameWorld.h"
#include "support/KeptFolder.h"
#include "support/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace bopple::test {
namespace {

// The head's drawn box in a portrait: the rows and columns of the portrait's
// rect that are not its stage colour.
struct Extent {
    int width = 0, height = 0;
};

struct PortraitView : ::testing::Test {
    void SetUp() override {
        if (!gl.ok)
            GTEST_SKIP() << gl.error;
        ASSERT_TRUE(RenderContext::Unchecked([&] { return painter.Init(); }));
        ASSERT_TRUE(world.RunUntilState(State::Title));
        world.RunSteps(10);
        world.Click(world.manager->StartButton);
        ASSERT_TRUE(world.RunUntilState(State::PlayerSelect));
        world.RunSeconds(1.5);
    }
    Extent Measure(int faceType, const char* png) {
        PlayerSelect& select = *world.manager->playerSelectPopups[0]->GetComponent<PlayerSelect>();
        select.ChangeFaceMaterial(faceType);
        world.RunSeconds(0.2);
        const GameObject* stage = world.manager->playerSelectPopups[0]->FindChildByText(
            "Image_portrait_rim/Image_portrait");
        EXPECT_NE(stage, nullptr);
        if (!stage)
            return {};
        RenderContext::Unchecked([&] {
            painter.Draw(world.scene, {gl.width, gl.height}, {0, 0, gl.width, gl.height});
        });
        const Picture p = Picture::Read(gl);
        last = p;
        std::string error;
        EXPECT_TRUE(WritePng(ShotPath(png), p.width, p.height, p.rgba.data(), &error)) << error;
        // The rect in pixels, rows from the top.
        const glm::vec2 half = 0.5f * stage->GetComponent<UiRect>()->size;
        const glm::mat4 m = world.ui.CanvasFromObject(*stage);
        const glm::vec2 low(m * glm::vec4(-half, 0, 1)), high(m * glm::vec4(half, 0, 1));
        const auto px = [&](glm::vec2 c) {
            return glm::ivec2((c.x / 1080.0f + 0.5f) * gl.width,
                              (0.5f - c.y / 1920.0f) * gl.height);
        };
        const glm::ivec2 a = px(low), b = px(high);
        lastLow = a;
        lastHigh = b;
        const Rgb backdrop = p.At(a.x + 4, (a.y + b.y) / 2);
        int top = b.y, bottom = a.y, left = b.x, right = a.x;
        // Clear of the rect's rounded corners.
        const int margin = 12;
        for (int y = b.y + margin; y < a.y - margin; ++y)
            for (int x = a.x + margin; x < b.x - margin; ++x)
                if (p.At(x, y).Distance(backdrop) > 40) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {std::max(0, right - left), std::max(0, bottom - top)};
    }

    // Four samples a pixel, as the game's window asks for.
    RenderContext context{540, 960, 4};
    GlTestContext& gl = *context;
    GameWorld world;
    FramePainter painter{world.services};
    // The last picture measured, and its rect's corners (left bottom, right
    // top, rows from the top).
    Picture last;
    glm::ivec2 lastLow{0}, lastHigh{0};
};

TEST_F(PortraitView, TheChosenHeadIsAFifthOfTheScreenTallAndItsShapeShows) {
    const Extent bold = Measure(0, "portrait_bold.png");
    EXPECT_GE(bold.height, gl.width / 5) << "the head is " << bold.height << " pixels tall";
    const Extent fat = Measure(12, "portrait_fat.png");
    const Extent skinny = Measure(13, "portrait_skinny.png");
    EXPECT_GT(fat.width, bold.width * 115 / 100) << fat.width << " against " << bold.width;
    EXPECT_LT(skinny.width, bold.width * 85 / 100) << skinny.width << " against " << bold.width;
}

// The head's outline in the portrait is smooth, as the scene's heads are: on
// most rows across the head the first pixel off the backdrop is a blend of
// the backdrop and the head, not a hard step.
TEST_F(PortraitView, TheHeadsEdgesAreSmooth) {
    Measure(0, "portrait_smooth.png");
    ASSERT_GT(last.width, 0);
    const Picture& p = last;
    const int margin = 12;
    const Rgb backdrop = p.At(lastLow.x + 4, (lastLow.y + lastHigh.y) / 2);
    int rows = 0, blended = 0;
    for (int y = lastHigh.y + margin; y < lastLow.y - margin; y += 2) {
        for (int x = lastLow.x + margin; x < lastHigh.x - margin - 3; ++x) {
            if (p.At(x, y).Distance(backdrop) <= 40)
                continue;
            // The first pixel of the head on this row, and one well inside.
            const Rgb edge = p.At(x - 1, y), inside = p.At(x + 3, y);
            ++rows;
            const bool between = edge.Distance(backdrop) > 10 && edge.Distance(inside) > 10;
            const bool firstBetween =
                p.At(x, y).Distance(backdrop) > 10 && p.At(x, y).Distance(inside) > 25;
            blended += between || firstBetween;
            break;
        }
    }
    ASSERT_GT(rows, 20) << "rows across the head";
    EXPECT_GT(blended, rows / 2) << blended << " of " << rows << " edge rows are blended";
}

} // namespace
} // namespace bopple::test
