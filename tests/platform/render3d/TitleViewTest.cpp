// The real match scene at the title, drawn into a phone-sized picture.
#include "platform/render/Png.h"
#include "platform/render/SceneRenderer.h"
#include "support/GameWorld.h"
#include "support/GlTestContext.h"

#include <gtest/gtest.h>

namespace bopple::test {
namespace {

TEST(TitleView, WritesPicture) {
    GlTestContext gl;
    // Without a usable GL context the test is skipped and not failed, so it can run on machines
    // that cannot draw.
    if (!gl.ok)
        GTEST_SKIP() << gl.error;
    GameWorld world;
    ASSERT_TRUE(world.RunUntilState(State::Title));
    world.RunSteps(10);
    SceneRenderer renderer(world.services);
    ASSERT_TRUE(renderer.Init());
    GameObject* camera = world.scene.FindByName("Main Camera");
    ASSERT_NE(camera, nullptr);
    renderer.Draw(world.scene, *camera, {0, 0, gl.width, gl.height});
    const std::vector<unsigned char> rgba = gl.ReadPixels();
    // The test passes once the file is written, in the folder it runs from; what the picture shows
    // is for a person to judge.
    ASSERT_TRUE(WritePng("render3d_title.png", gl.width, gl.height, rgba.data()));
}

} // namespace
} // namespace bopple::test
