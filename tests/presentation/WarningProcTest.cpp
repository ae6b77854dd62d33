// The warning label's pulse on its mesh and its text.
#include "PresentationTestSupport.h"

#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "presentation/WarningProc.h"

namespace bopple::presentation_test {
namespace {

TEST_F(PresentationTest, WarningPulsesPastBothEndsAndHoldsWhileHidden) {
    GameObject& warning = scene.CreateObject("Warning");
    MeshRenderer& mesh = warning.AddComponent<MeshRenderer>("quad");
    mesh.material.color = {1.0f, 0.0f, 0.0f, 1.0f};
    Text& text = scene.CreateObject("Text_warning", &warning).AddComponent<Text>();
    text.color = {1.0f, 1.0f, 0.0f, 1.0f};
    warning.AddComponent<WarningProc>();

    // Up once past 1, down past 0, then a 12-frame cycle from 1 to -0.2 and
    // back (the float sums land a hair either side of 0 and 1).
    const float expected[] = {1.0f,  1.2f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f,
                              -0.2f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        loop.RunHeadlessFrame();
        EXPECT_NEAR(mesh.material.color.w, expected[i], 1e-5f) << "frame " << i;
        EXPECT_EQ(text.color.w, mesh.material.color.w) << "frame " << i;
    }
    EXPECT_EQ(glm::vec3(mesh.material.color), glm::vec3(1, 0, 0));
    EXPECT_EQ(glm::vec3(text.color), glm::vec3(1, 1, 0));

    warning.SetActive(false);
    RunFrames(3);
    EXPECT_NEAR(mesh.material.color.w, 0.8f, 1e-5f);
    warning.SetActive(true);
    loop.RunHeadlessFrame();
    EXPECT_NEAR(mesh.material.color.w, 0.6f, 1e-5f);
}

} // namespace
} // namespace bopple::presentation_test
