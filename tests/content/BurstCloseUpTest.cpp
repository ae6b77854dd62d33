// The face burst's close-up, drawn: in every variant the loser's head
// fills at least 40 % of the screen's width, measured as the columns that
// change when the head is taken out of the picture.
#include "content/GameMeshes.h"
#include "content/Looks.h"
#include "platform/render/Png.h"
#include "platform/render/SceneRenderer.h"
#include "support/GameWorld.h"
#include "support/KeptFolder.h"
#include "support/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bopple::test {
namespace {

// The columns of the picture in which `a` and `b` differ somewhere.
int ColumnsThatDiffer(const Picture& a, const Picture& b) {
    int columns = 0;
    for (int x = 0; x < a.width; ++x)
        for (int y = 0; y < a.height; ++y)
            if (a.At(x, y).Distance(b.At(x, y)) > 24) {
                ++columns;
                break;
            }
    return columns;
}

TEST(BurstCloseUp, EveryVariantShowsTheHeadAtLeastTwoFifthsOfTheWidth) {
    RenderContext context;
    GlTestContext& gl = *context;
    if (!gl.ok)
        GTEST_SKIP() << gl.error;
    std::set<int> measured;
    for (std::uint64_t seed = 1; seed <= 80 && measured.size() < 9; ++seed) {
        GameWorld world(seed);
        world.StartSoloMatch();
        // Nobody pushes for player 1: the computer wins and player 1's face bursts.
        while (world.EventsOf("burst").empty() && world.loop.StepsRun() < 20000)
            world.RunSteps(10);
        const std::vector<std::string> bursts = world.EventsOf("burst");
        ASSERT_FALSE(bursts.empty()) << "seed " << seed;
        const std::size_t at = bursts[0].find("\"variant\":");
        const int variant = std::stoi(bursts[0].substr(at + 10));
        if (measured.count(variant))
            continue;
        // Just after the hit, before any variant has taken the head away.
        world.RunSeconds(0.3);
        SceneRenderer renderer(world.services);
        ASSERT_TRUE(RenderContext::Unchecked(
            [&] { return renderer.Ready(BuildGameMeshes(), GameLooks()); }));
        GameObject* camera = world.scene.FindByText("Main Camera");
        GameObject* head = world.manager->playerHeadObjects[0].Get();
        ASSERT_TRUE(camera && head && head->ActiveInHierarchy()) << "variant " << variant;
        const Viewport view{0, 0, gl.width, gl.height};
        const auto draw = [&] {
            RenderContext::Unchecked([&] { renderer.Draw(world.scene, *camera, view); });
            return Picture::Read(gl);
        };
        const Picture with = draw();
        head->SetActive(false);
        const Picture without = draw();
        head->SetActive(true);
        std::string error;
        EXPECT_TRUE(WritePng(ShotPath("render3d_burst_" + std::to_string(variant) + ".png"),
                             with.width, with.height, with.rgba.data(), &error))
            << error;
        const int columns = ColumnsThatDiffer(with, without);
        EXPECT_GE(columns, gl.width * 2 / 5) << "variant " << variant << ": the head is " << columns
                                             << " of " << gl.width << " pixels wide";
        // Not the whole width either (its cheeks swell on the hit): framed, not cropped.
        EXPECT_LE(columns, gl.width * 3 / 4) << "variant " << variant;
        measured.insert(variant);
    }
    EXPECT_EQ(measured.size(), 9u) << "not every variant came up in the seeds tried";
}

} // namespace
} // namespace bopple::test
