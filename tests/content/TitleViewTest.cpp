// The real match scene drawn into a phone-sized picture: the title from
// above, the heads in the face selection, and the close-up at a match's
// end. The pictures are written next to the test program for a look.
#include "content/GameMeshes.h"
#include "content/Looks.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/render/SceneRenderer.h"
#include "support/GameWorld.h"
#include "support/KeptFolder.h"
#include "support/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace bopple::test {
namespace {

bool IsSkin(const Rgb& c) {
    return c.r > 150 && c.r > c.g && c.g > c.b && c.b > 60;
}

struct TitleView : ::testing::Test {
    void SetUp() override {
        if (!gl.ok)
            GTEST_SKIP() << gl.error;
        ASSERT_TRUE(world.RunUntilState(State::Title));
        world.RunSteps(10);
        ASSERT_TRUE(RenderContext::Unchecked(
            [&] { return renderer.Ready(BuildGameMeshes(), GameLooks()); }));
        camera = world.scene.FindByText("Main Camera");
        ASSERT_NE(camera, nullptr);
    }
    Picture Draw(const char* png) {
        // The mesh shader's variants are compiled on first use, in a draw.
        RenderContext::Unchecked([&] {
            renderer.Draw(world.scene, *camera, {0, 0, gl.width, gl.height});
        });
        Picture p = Picture::Read(gl);
        std::string error;
        EXPECT_TRUE(WritePng(ShotPath(png), p.width, p.height, p.rgba.data(), &error)) << error;
        return p;
    }
    glm::mat4 ViewProjection() const {
        return renderer.ViewProjection(*camera, {0, 0, gl.width, gl.height});
    }
    GameObject& Head(int i) { return *world.manager->playerHeadObjects[i].Get(); }

    RenderContext context;
    GlTestContext& gl = *context;
    GameWorld world;
    SceneRenderer renderer{world.services};
    GameObject* camera = nullptr;
};

TEST_F(TitleView, HeadsStrawBallAndTableReadFromAbove) {
    const Picture p = Draw("render3d_title.png");
    const glm::mat4 vp = ViewProjection();
    // The corners are the camera's background: the table is rounded and
    // the tent wall stays out of the top view.
    const Rgb background = ToRgb(camera->GetComponent<Camera>()->background);
    EXPECT_LE(p.At(0, 0).Distance(background), 1);
    EXPECT_LE(p.At(539, 959).Distance(background), 1);
    for (int i = 0; i < 2; ++i) {
        const Rgb crown = p.At(vp, Head(i).Position() + glm::vec3(0, 0.4f, 0));
        EXPECT_TRUE(IsSkin(crown)) << "head " << i << ": " << ToString(crown);
    }
    const Rgb ball = p.At(vp, world.manager->BoppleObject->Position());
    EXPECT_GT(ball.r, 150) << ToString(ball);
    EXPECT_GT(ball.r, 2 * ball.g) << ToString(ball);
    // Along the straw: white with red and pink stripes, bright in red.
    int red = 0, white = 0;
    for (float z = 0.3f; z < 1.5f; z += 0.01f) {
        const Rgb c = p.At(vp, {0.0f, -0.165f, z});
        EXPECT_GT(c.r, 150) << z << ": " << ToString(c);
        red += c.g < 120;
        white += c.g > 200 && c.b > 200;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(white, 10);
    // The felt is teal, the wood round it warm.
    const Rgb felt = p.At(vp, {1.2f, -0.9f, 1.0f});
    EXPECT_GT(felt.g, felt.r + 40) << ToString(felt);
    EXPECT_GT(felt.b, felt.r + 30) << ToString(felt);
    const Rgb wood = p.At(vp, {3.8f, -0.9f, 0.0f});
    EXPECT_GT(wood.r, wood.g + 30) << ToString(wood);
    EXPECT_GT(wood.g, wood.b) << ToString(wood);
}

TEST_F(TitleView, FaceSelectionHeadsWaitUnseenBelowTheTable) {
    // The heads sink below the table into the popups' portraits; the table
    // writes no depth, so the view of the scene leaves them out: nothing of
    // them shows in the middle of the table, between the two popups.
    world.Click(world.manager->StartButton);
    ASSERT_TRUE(world.RunUntilState(State::PlayerSelect));
    world.RunSeconds(1.5);
    const Picture p = Draw("render3d_select.png");
    const glm::mat4 vp = ViewProjection();
    for (int i = 0; i < 2; ++i) {
        ASSERT_LT(Head(i).Position().y, -5.0f);
        const Rgb c = p.At(vp, Head(i).Position());
        EXPECT_FALSE(IsSkin(c)) << "head " << i << ": " << ToString(c);
    }
    int skin = 0;
    for (int y = p.height / 3; y < 2 * p.height / 3; ++y)
        for (int x = p.width / 8; x < 7 * p.width / 8; ++x) // the felt, not the floor's wood
            skin += IsSkin(p.At(x, y));
    EXPECT_EQ(skin, 0) << "pixels of skin in the middle third of the felt";
    // Once the match begins they are back on the table, in view.
    world.manager->playerSelectPopups[0]->SetActive(false);
    world.manager->playerSelectPopups[1]->SetActive(false);
    const Picture after = Draw("render3d_select_after.png");
    EXPECT_TRUE(IsSkin(after.At(vp, Head(0).Position()))) << "shown again, where it is";
}

TEST_F(TitleView, TheMatchEndCloseUpLooksIntoTheTent) {
    // Where the match end puts the camera when player 2 loses.
    camera->SetPosition({-0.87f, 0.424f, -3.0f});
    camera->SetEuler({10.198f, 10.082f, 0.379f});
    Head(0).SetActive(false);
    const Picture p = Draw("render3d_closeup.png");
    const glm::mat4 vp = ViewProjection();
    const Rgb face = p.At(vp, Head(1).Position() + glm::vec3(0.1f, 0.1f, -0.35f));
    EXPECT_TRUE(IsSkin(face)) << ToString(face);
    // Above the table, the striped wall rather than the background.
    const Rgb background = ToRgb(camera->GetComponent<Camera>()->background);
    int stripes = 0;
    for (int x = 0; x < 540; x += 10) {
        const Rgb wall = p.At(x, 60);
        EXPECT_GT(wall.Distance(background), 60) << x << ": " << ToString(wall);
        stripes += wall.g < 170;
    }
    EXPECT_GT(stripes, 5);
    EXPECT_LT(stripes, 50);
}

} // namespace
} // namespace bopple::test
