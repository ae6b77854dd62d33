// The scene renderer with the game's meshes, on a small scene of its own,
// drawn into a phone-sized picture and read back by pixel.
#include "platform/render/SceneRenderer.h"
#include "content/GameMeshes.h"
#include "content/Looks.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/RenderTestSupport.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace bopple::test {
namespace {

// Objects are placed in a fresh scene, drawn by the renderer on a GL context, and judged from the
// pixels read back. World points are turned into pixels with the renderer's own view-projection
// matrix, so a check can name the spot on an object it looks at. Colours are mostly compared with
// margins, since lighting, blending and rounding shift them; exact equality serves for repeated
// pictures and for pixels that must stay untouched. Checks on the log note its line count after
// the renderer is ready and compare it after drawing, so messages from set-up do not count.
const glm::vec4 kBackground{0.2f, 0.3f, 0.8f, 1.0f};
const glm::vec4 kSkin{1.0f, 0.7233931f, 0.6509434f, 1.0f};
const glm::vec4 kRed{0.95f, 0.2f, 0.25f, 1.0f};

// A camera 6 units up looks straight down on the origin, so the screen shows the x-z plane and a
// point's y is its nearness to the camera. SetUp leaves `renderer` ready, and a test adds what it
// needs and calls Draw.
struct SceneRendererTest : ::testing::Test {
    void SetUp() override {
        // Skipping or failing an assertion in SetUp keeps the test's body from running, so no test
        // draws without a context or with a renderer that is not ready.
        if (!gl.ok)
            GTEST_SKIP() << gl.error;
        camera.SetPosition({0, 6, 0});
        camera.SetEuler({90, 0, 0});
        Camera& lens = camera.AddComponent<Camera>();
        lens.fieldOfView = 64.0f;
        lens.background = kBackground;
        ASSERT_TRUE(RenderContext::Unchecked(
            [&] { return renderer.Ready(BuildGameMeshes(), GameLooks()); }));
    }
    // The mesh's name is also the object's name. The scene owns the object; the reference returned
    // is for changing its material, place or activity between draws.
    GameObject& Add(const char* mesh, glm::vec3 at, float scale, glm::vec4 color,
                    GameObject* parent = nullptr) {
        GameObject& o = world.scene.CreateObject(mesh, parent);
        o.SetPosition(at);
        o.SetLocalScale(glm::vec3(scale));
        Material m;
        m.color = color;
        o.AddComponent<MeshRenderer>(mesh, m);
        return o;
    }
    Material& MaterialOf(GameObject& o) { return o.GetComponent<MeshRenderer>()->material; }
    // Reads back the picture after drawing, including what lies outside `viewport`, which is how a
    // test sees that those pixels were left alone.
    Picture Draw(Viewport viewport = {0, 0, 540, 960}) {
        // The mesh shader's variants are compiled on first use, in a draw.
        RenderContext::Unchecked([&] { renderer.Draw(world.scene, camera, viewport); });
        return Picture::Read(gl);
    }
    // This matrix is for the full 540 x 960 picture and for where the camera stands at the call.
    // It does not fit a Draw into a smaller viewport, and it must be asked for again, or the
    // camera put back, once the camera moves.
    glm::mat4 ViewProjection() const { return renderer.ViewProjection(camera, {0, 0, 540, 960}); }

    // The order of these members matters: `gl` refers into `context`, `camera` is created in the
    // world's scene, and `renderer` takes the world's services. They are destroyed in reverse, so
    // the renderer goes while the world and the GL context still exist.
    RenderContext context;
    GlTestContext& gl = *context;
    TestWorld world;
    GameObject& camera = world.scene.CreateObject("Main Camera");
    SceneRenderer renderer{world.services};
};

TEST_F(SceneRendererTest, AnEmptySceneIsTheCamerasBackground) {
    const Picture p = Draw();
    // The four corners and the middle. A difference of 1 is allowed because a channel may fall
    // between two bytes: the background's green is 0.3 * 255 = 76.5.
    for (auto [x, y] : {std::pair{0, 0}, {539, 0}, {270, 480}, {0, 959}, {539, 959}})
        EXPECT_LE(p.At(x, y).Distance(ToRgb(kBackground)), 1) << x << "," << y;
}

// `bare` never has Ready called, so it has no meshes to draw with. The ball lies right under the
// pixel checked, which must show the background all the same.
TEST_F(SceneRendererTest, WithoutInitItStillClearsToTheBackground) {
    SceneRenderer bare(world.services);
    Add("ball", {0, 0, 0}, 1.0f, kRed);
    bare.Draw(world.scene, camera, {0, 0, 540, 960});
    EXPECT_LE(Picture::Read(gl).At(270, 480).Distance(ToRgb(kBackground)), 1);
}

TEST_F(SceneRendererTest, AMeshOfNoKnownNameIsSkippedWithOneWarning) {
    Add("teapot", {0, 0, 0}, 1.0f, kRed);
    Add("teapot", {1, 0, 0}, 1.0f, kRed);
    Add("ball", {0, 0, 1}, 0.25f, kRed);
    // Two objects with the unknown mesh over two draws make four chances to warn, and one new line
    // is allowed.
    const std::size_t before = world.services.log.Recent().size();
    Draw();
    const Picture p = Draw();
    const auto& lines = world.services.log.Recent();
    // Fatal on purpose: it proves there is a last line before back() is read below.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("teapot"), std::string::npos) << lines.back();
    EXPECT_LE(p.At(ViewProjection(), {0, 0, 0}).Distance(ToRgb(kBackground)), 1);
    EXPECT_GT(p.At(ViewProjection(), {0, 0, 1}).r, 150) << "the rest is drawn";
}

TEST_F(SceneRendererTest, APatternItIsGivenPaintsOnlyWhatAsksForIt) {
    // Looks of nobody's game: one pattern painting green, one that does not
    // compile. Unlit, a plain ball keeps its red; one asking for a pattern
    // the renderer was not given is plain too, and the broken one is left
    // out, said once.
    Looks looks;
    // Each pattern is a name and the shader lines that set `base`. A material picks one by its
    // place in this list counted from 1, and 0 means none.
    looks.patterns = {{"green", "    base = vec3(0.0, 1.0, 0.0);\n"},
                      {"broken", "    base = undefinedThing;\n"}};
    SceneRenderer own(world.services);
    // A second renderer, so these looks replace the game's for this test; it shares the fixture's
    // log.
    ASSERT_TRUE(RenderContext::Unchecked([&] { return own.Ready(BuildGameMeshes(), looks); }));
    struct Case {
        glm::vec3 at;
        int pattern;
        bool green, drawn;
    };
    // 0 asks for nothing, 1 is the green pattern, 7 lies past the end of the list of two and falls
    // back to plain red, and 2 is the broken one, whose ball must not appear.
    const Case cases[] = {{{-1.5f, 0, 0}, 0, false, true},
                          {{0, 0, 0}, 1, true, true},
                          {{1.5f, 0, 0}, 7, false, true},
                          {{0, 0, 1.5f}, 2, false, false}};
    for (const Case& c : cases) {
        GameObject& o = Add("ball", c.at, 1.5f, kRed);
        MaterialOf(o).lit = false;
        MaterialOf(o).pattern = c.pattern;
    }
    const std::size_t before = world.services.log.Recent().size();
    Picture p;
    // The second frame shows that the failed pattern is not reported again each time it is drawn.
    for (int frame = 0; frame < 2; ++frame) {
        RenderContext::Unchecked([&] { own.Draw(world.scene, camera, {0, 0, 540, 960}); });
        p = Picture::Read(gl);
    }
    const glm::mat4 viewProjection = own.ViewProjection(camera, {0, 0, 540, 960});
    for (const Case& c : cases) {
        const auto pixel = p.At(viewProjection, c.at);
        SCOPED_TRACE(c.pattern);
        if (!c.drawn) {
            EXPECT_LE(pixel.Distance(ToRgb(kBackground)), 1);
        } else if (c.green) {
            EXPECT_GT(pixel.g, 200);
            EXPECT_LT(pixel.r, 40);
        } else {
            // Unlit, the ball's own colour should come through: red 0.95 is about 242 and green
            // 0.2 is 51, well inside these limits.
            EXPECT_GT(pixel.r, 200);
            EXPECT_LT(pixel.g, 100);
        }
    }
    const auto& lines = world.services.log.Recent();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("broken"), std::string::npos) << lines.back();
}

TEST_F(SceneRendererTest, EveryMeshDrawsLitUnlitAndStripedWithoutAWarning) {
    // Each of the mesh shader's variants is compiled the first time a mesh
    // needs it: each of them, on each mesh, must draw something and complain
    // about nothing.
    const std::size_t before = world.services.log.Recent().size();
    for (const NamedMesh& mesh : BuildGameMeshes()) {
        if (mesh.look.backdrop)
            continue;
        const glm::vec3 size = mesh.data.BoundsMax() - mesh.data.BoundsMin();
        // Makes the longest side of each mesh 1.5 units, so small and large ones fill a like part
        // of the picture. A mesh of 3 by 1 by 1 gets the scale 0.5.
        const float scale = 1.5f / std::max({size.x, size.y, size.z});
        struct Shading {
            const char* name;
            bool lit;
            int pattern;
        };
        for (const Shading shading :
             {Shading{"lit", true, MeshPattern::None}, Shading{"unlit", false, MeshPattern::None},
              Shading{"striped", true, MeshPattern::Stripes}}) {
            GameObject& o = Add(mesh.name.c_str(), {0, 0, 0}, scale, kRed);
            // Moves the middle of the mesh's bounds to the origin, under the camera, since a mesh
            // need not be centred on its own origin. With bounds from (0, 0, 0) to (3, 1, 1) and
            // scale 0.5 the object goes to (-0.75, -0.25, -0.25).
            o.SetPosition(-scale * (mesh.data.BoundsMin() + mesh.data.BoundsMax()) * 0.5f);
            MaterialOf(o).lit = shading.lit;
            MaterialOf(o).pattern = shading.pattern;
            const Picture p = Draw();
            int drawn = 0;
            // Every fourth pixel each way is enough: of 135 x 240 samples more than 20 must differ
            // clearly from the background, which stands for some 320 pixels.
            for (int y = 0; y < 960; y += 4)
                for (int x = 0; x < 540; x += 4)
                    drawn += p.At(x, y).Distance(ToRgb(kBackground)) > 30;
            EXPECT_GT(drawn, 20) << mesh.name << " " << shading.name;
            world.scene.Destroy(o);
            // Finishes the removal before the next object is added, so each picture holds one mesh
            // in one shading and cannot pass on the strength of the one before.
            world.scene.FlushDestroyed();
        }
    }
    const auto& lines = world.services.log.Recent();
    // The text after << is evaluated when the check fails, so back() is not called on a log that
    // stayed empty.
    EXPECT_EQ(lines.size(), before) << lines.back();
}

TEST_F(SceneRendererTest, ViewProjectionPutsWorldZUpAndXRight) {
    const Picture p = Draw();
    const glm::mat4 vp = ViewProjection();
    const glm::ivec2 centre = p.PixelOf(vp, {0, 0, 0});
    // Rows count down from the top. The middle of 960 rows lies between 479 and 480, and the
    // projection is expected to land on 479.
    EXPECT_EQ(centre, glm::ivec2(270, 479));
    EXPECT_LT(p.PixelOf(vp, {0, 0, 1}).y, centre.y) << "+z is the top of the screen";
    EXPECT_GT(p.PixelOf(vp, {1, 0, 0}).x, centre.x) << "+x is to the right";
}

TEST_F(SceneRendererTest, ARedBallAndASkinHeadShowWhereTheyProject) {
    Add("ball", {0.8f, 0, 1.0f}, 0.25f, kRed);
    GameObject& head = Add("head", {-0.6f, 0.8f, -1.5f}, 0.08f, kSkin);
    const Picture p = Draw();
    const glm::mat4 vp = ViewProjection();
    const Rgb ball = p.At(vp, {0.8f, 0, 1.0f});
    EXPECT_GT(ball.r, 150) << ToString(ball);
    EXPECT_GT(ball.r, 2 * ball.g) << ToString(ball);
    EXPECT_GT(ball.r, 2 * ball.b) << ToString(ball);
    // 0.4 above the head's position is its crown, the part turned to a camera that looks down.
    const Rgb skin = p.At(vp, head.Position() + glm::vec3(0, 0.4f, 0));
    EXPECT_GT(skin.r, 150) << ToString(skin);
    EXPECT_GT(skin.r, skin.g) << ToString(skin);
    EXPECT_GT(skin.g, skin.b) << ToString(skin);
    EXPECT_GT(skin.b, 60) << "skin, not red: " << ToString(skin);
    // Shaded, not flat: the side toward the key light (the left) is brighter.
    const Rgb lit = p.At(vp, head.Position() + glm::vec3(-0.25f, 0.3f, 0));
    const Rgb shaded = p.At(vp, head.Position() + glm::vec3(0.25f, 0.3f, 0));
    EXPECT_GT(lit.r + lit.g + lit.b, shaded.r + shaded.g + shaded.b + 30)
        << ToString(lit) << " against " << ToString(shaded);
}

// One finish to compare with the matte head, with the values it gives the material.
struct Finish {
    const char* name;
    float metallic, glossiness;
    float difference; // the least mean difference from matte, per pixel
};

TEST_F(SceneRendererTest, MetalAndGlossLookDifferentFromMatte) {
    // Heads of the same colour side by side, lit alike; each finish against
    // the matte one, pixel by pixel over the same disc of each.
    // Metal darkens the diffuse and reflects in colour: different all over;
    // gloss mostly shows in its sharp highlight.
    const Finish finishes[] = {{"metallic", 1.0f, 0.0f, 25.0f},
                               {"glossy", 0.0f, 1.0f, 6.0f},
                               {"satin", 0.5f, 0.5f, 10.0f}};
    GameObject& matte = Add("head", {-0.6f, 0.8f, 0}, 0.08f, kSkin);
    GameObject& other = Add("head", {0.6f, 0.8f, 0}, 0.08f, kSkin);
    const glm::mat4 vp = ViewProjection();
    for (const Finish& f : finishes) {
        // Both values are set for each finish, as the same head is used again: without this the
        // glossy case would keep the metallic 1 of the case before.
        MaterialOf(other).SetFloat("_Metallic", f.metallic);
        MaterialOf(other).SetFloat("_Glossiness", f.glossiness);
        const Picture p = Draw();
        // The heads stand at x -0.6 and 0.6 with the same height and depth, so they project to the
        // same size and one offset from each middle meets the same part of both.
        const glm::ivec2 a = p.PixelOf(vp, matte.Position());
        const glm::ivec2 b = p.PixelOf(vp, other.Position());
        // The disc's radius in pixels, measured by projecting a point 0.33 units right of the
        // head's middle.
        const int radius = (p.PixelOf(vp, other.Position() + glm::vec3(0.33f, 0, 0)) - b).x;
        float difference = 0.0f;
        int brightestMatte = 0, brightestOther = 0, n = 0;
        for (int y = -radius; y <= radius; ++y)
            for (int x = -radius; x <= radius; ++x) {
                // Keeps to the disc, so the background round the heads does not thin out the mean.
                // With a radius of 40, offset (30, 30) gives 1800 against 1600 and is left out,
                // while (28, 28) gives 1568 and counts. The middle pixel counts even for radius 0,
                // so `n` does not stay 0 there.
                if (x * x + y * y > radius * radius)
                    continue;
                const Rgb ca = p.At(a.x + x, a.y + y), cb = p.At(b.x + x, b.y + y);
                difference += static_cast<float>(ca.Distance(cb));
                brightestMatte = std::max(brightestMatte, ca.r + ca.g + ca.b);
                brightestOther = std::max(brightestOther, cb.r + cb.g + cb.b);
                ++n;
            }
        EXPECT_GT(difference / static_cast<float>(n), f.difference) << f.name;
        // Brightness is compared at the peak here, because a small highlight hardly moves the mean
        // over the disc.
        if (f.glossiness == 1.0f) {
            EXPECT_GT(brightestOther, brightestMatte + 20) << "a sharp highlight";
        }
    }
}

TEST_F(SceneRendererTest, OnlyWhatIsActiveInTheHierarchyIsDrawn) {
    GameObject& ball = Add("ball", {0, 0, 0}, 0.5f, kRed);
    GameObject& parent = world.scene.CreateObject("parent");
    Add("ball", {1, 0, 1}, 0.5f, kRed, &parent);
    const glm::mat4 vp = ViewProjection();
    Picture p = Draw();
    // Both balls must be seen first, or the checks after hiding them would pass with nothing ever
    // drawn.
    ASSERT_GT(p.At(vp, {0, 0, 0}).Distance(ToRgb(kBackground)), 40);
    ASSERT_GT(p.At(vp, {1, 0, 1}).Distance(ToRgb(kBackground)), 40);
    ball.SetActive(false);
    // The child's own flag stays on; it has to vanish because its parent is off.
    parent.SetActive(false);
    p = Draw();
    EXPECT_LE(p.At(vp, {0, 0, 0}).Distance(ToRgb(kBackground)), 1);
    EXPECT_LE(p.At(vp, {1, 0, 1}).Distance(ToRgb(kBackground)), 1) << "a child of a hidden parent";
}

TEST_F(SceneRendererTest, SeeThroughMaterialsBlendOverWhatIsBehind) {
    glm::vec4 halfRed = kRed;
    halfRed.w = 0.5f;
    Add("ball", {0, 0, 0}, 0.5f, halfRed);
    Add("ball", {0.5f, 0, 0}, 0.5f, glm::vec4(kRed.x, kRed.y, kRed.z, 0.0f));
    const glm::mat4 vp = ViewProjection();
    const Picture p = Draw();
    const Rgb mixed = p.At(vp, {0, 0, 0});
    EXPECT_GT(mixed.r, 100) << ToString(mixed);
    // At alpha 0.5 half of the background's blue of 204 remains, which is 102 before the ball adds
    // its own, so 80 leaves room.
    EXPECT_GT(mixed.b, 80) << "the blue background shows through: " << ToString(mixed);
    EXPECT_LE(p.At(vp, {0.5f, 0.4f, 0.2f}).Distance(ToRgb(kBackground)), 1) << "alpha 0: unseen";
    // A see-through ball in front of a solid one shows both.
    Add("ball", {0, -1.0f, 0}, 0.5f, glm::vec4(0.1f, 0.9f, 0.1f, 1.0f));
    // The green ball was added last but lies a unit further from the camera than the see-through
    // one. The order of creation must not decide the picture: the solid colour has to be there for
    // the red to blend over.
    const Rgb over = Draw().At(vp, {0, 0, 0});
    EXPECT_GT(over.g, 60) << ToString(over);
    EXPECT_GT(over.r, 100) << ToString(over);
}

TEST_F(SceneRendererTest, TheShockFrameIsABrightBurstFacingTheCamera) {
    GameObject& frame = world.scene.CreateObject("ShockFrameObject");
    frame.SetPosition({0, 0, 0});
    SpriteRenderer& burst = frame.AddComponent<SpriteRenderer>();
    burst.style = SpriteStyle::Burst;
    burst.size = {1.6f, 1.6f};
    burst.billboard = true;
    const glm::mat4 vp = ViewProjection();
    Picture p = Draw();
    const Rgb heart = p.At(vp, {0, 0, 0});
    EXPECT_GT(heart.r, 220) << ToString(heart);
    EXPECT_GT(heart.g, 200) << ToString(heart);
    const Rgb ring = p.At(vp, {0.3f, 0, 0});
    EXPECT_GT(ring.r, 200) << "yellow to orange: " << ToString(ring);
    EXPECT_LT(ring.b, 120) << ToString(ring);
    // The sprite is 1.6 across, so its square reaches 0.8 each way and this point is just inside a
    // corner, where a star has nothing.
    EXPECT_LE(p.At(vp, {0.79f, 0, 0.79f}).Distance(ToRgb(kBackground)), 1)
        << "a star, not a square";
    // Fading it out fades the picture.
    burst.color.w = 0.0f;
    p = Draw();
    EXPECT_LE(p.At(vp, {0, 0, 0}).Distance(ToRgb(kBackground)), 1);
}

TEST_F(SceneRendererTest, ParticlesAreRoundDotsWhereTheyFly) {
    GameObject& o = world.scene.CreateObject("sparks");
    o.SetPosition({0.5f, 0, 0.5f});
    ParticleEmitter& e = o.AddComponent<ParticleEmitter>();
    e.color = {0.1f, 1.0f, 0.2f, 1.0f};
    // With no speed and no gravity the particles of the burst stay at the emitter, so their place
    // in the picture is known. The long lifetime keeps them from ageing noticeably.
    e.speed = 0.0f;
    e.gravity = 0.0f;
    e.size = 0.3f;
    e.burst = true;
    e.burstCount = 5;
    e.lifetime = 100.0f;
    const glm::mat4 vp = ViewProjection();
    const Picture p = Draw();
    const Rgb dot = p.At(vp, {0.5f, 0, 0.5f});
    EXPECT_GT(dot.g, 200) << ToString(dot);
    EXPECT_LT(dot.r, 150) << ToString(dot);
    // Round and about `size` across: near the middle it shows, toward the
    // corners of its square it is clear.
    EXPECT_GT(p.At(vp, {0.5f + 0.08f, 0, 0.5f}).g, 150);
    // This point is about 0.27 from the middle, well beyond the radius of 0.15 that a size of 0.3
    // gives.
    EXPECT_LE(p.At(vp, {0.5f + 0.19f, 0, 0.5f + 0.19f}).Distance(ToRgb(kBackground)), 3);
}

TEST_F(SceneRendererTest, DrawsOnlyIntoItsViewport) {
    // Fills the whole picture with a green that the scene does not use, so any pixel touched
    // outside the viewport shows.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Add("ball", {0, 0, 0}, 0.5f, kRed);
    // The left half. Pixels are named directly in this test because the fixture's ViewProjection
    // is for the full width.
    const Picture p = Draw({0, 0, 270, 960});
    EXPECT_LE(p.At(100, 10).Distance(ToRgb(kBackground)), 1);
    EXPECT_EQ(p.At(400, 480).g, 255) << "the right half is left as it was";
    EXPECT_EQ(p.At(400, 480).r, 0);
    // The same with the table, copied in from its cache, into the right half.
    Add("table", {0, -0.9f, 0}, 1.0f, glm::vec4(1.0f));
    // The first draw painted the left half, so it is made green again before it serves as the
    // untouched side.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const Picture q = Draw({270, 0, 270, 960});
    EXPECT_EQ(q.At(100, 480).g, 255) << "the left half is left as it was";
    EXPECT_EQ(q.At(100, 480).r, 0);
    EXPECT_GT(q.At(300, 480).Distance(ToRgb(kBackground)), 40) << "the table";
    // The viewport starts at 270 and is 270 wide, so its middle column is 270 + 135 = 405.
    EXPECT_GT(q.At(405, 480).r, 150) << "the ball, in the middle of its viewport";
}

TEST_F(SceneRendererTest, TheTableIsRepaintedWhenTheCameraOrTheTableChanges) {
    GameObject& table = Add("table", {0, -0.9f, 0}, 1.0f, glm::vec4(1.0f));
    Add("ball", {0, 0, 0}, 0.25f, kRed);
    const glm::mat4 vp = ViewProjection();
    // A spot on the table's top, away from the ball, so its colour follows the table alone.
    const glm::vec3 spot{1.2f, -0.9f, 1.5f};
    const Picture first = Draw();
    EXPECT_GT(first.At(vp, spot).Distance(ToRgb(kBackground)), 40) << "the table is there";
    // The second draw changes nothing in the scene, so every byte must match; a copy that was
    // shifted or blended would differ.
    EXPECT_EQ(Draw().rgba, first.rgba) << "the copied table is the painted one";
    MaterialOf(table).color = {0.3f, 0.3f, 0.3f, 1.0f};
    const Picture darker = Draw();
    EXPECT_LT(darker.At(vp, spot).g + 20, first.At(vp, spot).g);
    MaterialOf(table).color = glm::vec4(1.0f);
    // `vp` belongs to the old camera position, so whole pictures are compared while the camera is
    // away, and `vp` is used again once it is back.
    camera.SetPosition({0, 6, 2});
    const Picture moved = Draw();
    EXPECT_NE(moved.rgba, first.rgba);
    camera.SetPosition({0, 6, 0});
    EXPECT_EQ(Draw().rgba, first.rgba);
    table.SetActive(false);
    // A hidden table must not be copied in from what was painted earlier.
    EXPECT_LE(Draw().At(vp, spot).Distance(ToRgb(kBackground)), 1);
}

TEST_F(SceneRendererTest, BlobShadowsDarkenTheTableBesideWhatFloatsAboveIt) {
    Add("table", {0, -0.9f, 0}, 1.0f, glm::vec4(1.0f));
    const glm::mat4 vp = ViewProjection();
    // The felt to the right of where a head will be, away from the light.
    const glm::vec3 beside{0.62f, -0.9f, 0.0f};
    // Taken before the head exists, as the measure for the same spot with the shadow and later
    // without it.
    const Picture bare = Draw();
    GameObject& head = Add("head", {0, 0.811f, 0}, 0.08f, kSkin);
    const Picture shadowed = Draw();
    const Rgb before = bare.At(vp, beside), after = shadowed.At(vp, beside);
    EXPECT_LT(after.g + 15, before.g) << ToString(before) << " then " << ToString(after);
    // The head stays where it is and just its shadow goes. The spot returning to its bare colour
    // proves that the shadow darkened it, not the head covering it.
    head.GetComponent<MeshRenderer>()->castShadow = false;
    EXPECT_LE(Draw().At(vp, beside).Distance(before), 1);
}

// Shadows, sprites and particles are built when first drawn with (the tests
// above draw them straight after Init), or one a call after the first
// picture; once all are, there is nothing left to build.
TEST_F(SceneRendererTest, BuildsThePaintersTheTableDoesNotNeedOneACallThenStops) {
    Add("table", {0, -0.9f, 0}, 1.0f, glm::vec4(1.0f));
    const std::size_t before = world.services.log.Recent().size();
    Draw();
    int built = 0;
    RenderContext::Unchecked([&] {
        // Each true answer stands for one painter built. The limit of 10 ends the loop if the
        // renderer never says it is done, and the check for at most 3 then fails.
        while (renderer.ReadyNextPainter() && built < 10)
            ++built;
    });
    EXPECT_GE(built, 1);
    EXPECT_LE(built, 3);
    EXPECT_FALSE(renderer.ReadyNextPainter());
    EXPECT_EQ(world.services.log.Recent().size(), before);
}

TEST_F(SceneRendererTest, LeavesGlAsTheUiExpects) {
    Add("table", {0, -0.9f, 0}, 1.0f, glm::vec4(1.0f));
    // The half-transparent ball brings in blending and the table its cached copy, so the state
    // checked below comes after both kinds of drawing.
    Add("ball", {0, 0, 0}, 0.25f, glm::vec4(kRed.x, kRed.y, kRed.z, 0.5f));
    Draw();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // Starts at the failing value, as the program and framebuffer numbers below start at -1, so a
    // query that writes nothing is not taken for a pass. If depth writes were left off, a later
    // glClear of the depth buffer would have no effect.
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_TRUE(depthMask);
    GLint program = -1, readFramebuffer = -1, drawFramebuffer = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    // 0 means no program in use and, for the two bindings, the default framebuffer; drawing that
    // follows would otherwise go to whatever was left bound.
    EXPECT_EQ(program, 0);
    EXPECT_EQ(readFramebuffer, 0);
    EXPECT_EQ(drawFramebuffer, 0);
    // GL keeps an error until it is asked for, so this also catches one raised earlier, during the
    // draw.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace bopple::test
