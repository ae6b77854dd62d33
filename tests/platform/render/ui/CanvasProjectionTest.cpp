// The sums behind the canvas drawing: where canvas units land in the
// viewport, the swing's perspective, edge-on parts, and the steps texts are
// rasterised at.
#include "platform/render/ui/CanvasProjection.h"
#include "platform/render/ui/UiLook.h"
#include "platform/scene/Euler.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace bopple {
namespace {

constexpr glm::vec2 kDesign{1080.0f, 1920.0f};

glm::vec2 Ndc(const glm::mat4& clipFromCanvas, glm::vec3 p) {
    const glm::vec4 clip = clipFromCanvas * glm::vec4(p, 1.0f);
    return glm::vec2(clip) / clip.w;
}

glm::mat4 Placed(glm::vec2 at, glm::vec3 euler) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(at, 0.0f)) *
           glm::mat4_cast(QuatFromEuler(euler));
}

TEST(CanvasProjection, TheDesignFillsTheViewport) {
    const glm::mat4 m = ClipFromCanvas(kDesign, {0, 0});
    struct Case {
        glm::vec2 canvas, ndc;
    };
    for (const Case& c : {Case{{0, 0}, {0, 0}}, Case{{540, 960}, {1, 1}},
                          Case{{-540, -960}, {-1, -1}}, Case{{270, -480}, {0.5f, -0.5f}}}) {
        const glm::vec2 ndc = Ndc(m, glm::vec3(c.canvas, 0.0f));
        EXPECT_NEAR(ndc.x, c.ndc.x, 1e-6f);
        EXPECT_NEAR(ndc.y, c.ndc.y, 1e-6f);
    }
    // A part lying flat in the canvas is drawn the same from any pivot.
    const glm::vec2 a = Ndc(ClipFromCanvas(kDesign, {300, -700}), {-100, 250, 0});
    const glm::vec2 b = Ndc(m, {-100, 250, 0});
    EXPECT_NEAR(a.x, b.x, 1e-6f);
    EXPECT_NEAR(a.y, b.y, 1e-6f);
}

TEST(CanvasProjection, ATiltedPartIsSeenFromInFrontOfItsPivot) {
    const glm::vec2 pivot{0, -600};
    const glm::mat4 m = ClipFromCanvas(kDesign, pivot, 2500.0f);
    const glm::vec2 centre = Ndc(m, glm::vec3(pivot, 0.0f));
    // Farther away (+z) shrinks towards the pivot, nearer grows away from it.
    const glm::vec2 far = Ndc(m, {400, -600, 500});
    const glm::vec2 near = Ndc(m, {400, -600, -500});
    const glm::vec2 flat = Ndc(m, {400, -600, 0});
    EXPECT_LT(far.x - centre.x, flat.x - centre.x);
    EXPECT_GT(near.x - centre.x, flat.x - centre.x);
    EXPECT_NEAR(far.y, centre.y, 1e-6f);
    EXPECT_NEAR((far.x - centre.x) / (flat.x - centre.x), 2500.0f / 3000.0f, 1e-5f);
}

TEST(CanvasProjection, ARectTurnedEdgeOnIsALine) {
    for (const glm::vec3 euler :
         {glm::vec3(90, 0, 0), glm::vec3(0, 90, 0), glm::vec3(90, 0, 180), glm::vec3(270, 0, 0)}) {
        const glm::vec2 at{120, -700};
        const glm::mat4 canvasFromRect = Placed(at, euler);
        EXPECT_TRUE(IsEdgeOn(canvasFromRect)) << euler.x << "," << euler.y << "," << euler.z;
        EXPECT_TRUE(TiltsOutOfPlane(QuatFromEuler(euler)));
        // Seen from in front of its own centre, all four corners lie on one line.
        const glm::mat4 clip = ClipFromCanvas(kDesign, at) * canvasFromRect;
        const glm::vec2 c0 = Ndc(clip, {-200, -100, 0});
        const glm::vec2 c1 = Ndc(clip, {200, -100, 0});
        const glm::vec2 c2 = Ndc(clip, {200, 100, 0});
        const float area = std::abs((c1.x - c0.x) * (c2.y - c0.y) - (c2.x - c0.x) * (c1.y - c0.y));
        EXPECT_LT(area, 1e-6f);
    }
    // Turned about z only, or partly about x, it is still a face.
    EXPECT_FALSE(IsEdgeOn(Placed({0, 0}, {0, 0, 180})));
    EXPECT_FALSE(TiltsOutOfPlane(QuatFromEuler({0, 0, 180})));
    EXPECT_FALSE(IsEdgeOn(Placed({0, 0}, {60, 0, 0})));
    EXPECT_FALSE(IsEdgeOn(glm::scale(glm::mat4(1.0f), {1, 1, 0})));
    EXPECT_TRUE(IsEdgeOn(glm::scale(glm::mat4(1.0f), {0, 1, 1})));
}

TEST(CanvasProjection, PixelBoundsAndIntersection) {
    const Viewport viewport{10, 20, 540, 960};
    const glm::mat4 clip = ClipFromCanvas(kDesign, {0, 0}) * Placed({0, 0}, {0, 0, 0});
    EXPECT_EQ(PixelBounds(clip, {1080, 1920}, viewport), (PixelRect{10, 20, 540, 960}));
    EXPECT_EQ(PixelBounds(clip, {200, 100}, viewport), (PixelRect{230, 475, 100, 50}));
    // Turned a quarter, the box's sides swap.
    const glm::mat4 turned = ClipFromCanvas(kDesign, {0, 0}) * Placed({0, 0}, {0, 0, 90});
    EXPECT_EQ(PixelBounds(turned, {200, 100}, viewport), (PixelRect{255, 450, 50, 100}));
    EXPECT_EQ((PixelRect{0, 0, 100, 100}.Intersect({50, 60, 100, 100})),
              (PixelRect{50, 60, 50, 40}));
    EXPECT_EQ((PixelRect{0, 0, 10, 10}.Intersect({20, 20, 5, 5})).width, 0);
}

TEST(UiLook, TextScaleSteps) {
    struct Case {
        float scale, step;
    };
    for (const Case& c : {Case{1.0f, 1.0f}, Case{1.1f, 1.25f}, Case{1.25f, 1.25f}, Case{1.9f, 2.0f},
                          Case{0.9f, 1.0f}, Case{0.5f, 0.5f}, Case{0.3f, 0.5f}, Case{0.2f, 0.25f},
                          Case{0.01f, 0.125f}})
        EXPECT_FLOAT_EQ(TextScaleStep(c.scale), c.step) << c.scale;
    // While zooming, at least the full size: a zoom in from nothing is one raster.
    for (const Case& c : {Case{0.01f, 1.0f}, Case{0.3f, 1.0f}, Case{1.0f, 1.0f}, Case{1.1f, 1.25f}})
        EXPECT_FLOAT_EQ(ZoomingTextStep(c.scale), c.step) << c.scale;
    for (const Case& c : {Case{1.0f, 1.0f}, Case{1.25f, 2.0f}, Case{2.0f, 2.0f}, Case{2.25f, 4.0f}})
        EXPECT_FLOAT_EQ(GrownTextStep(c.scale), c.step) << c.scale;
}

TEST(UiLook, WorldTextPixelsHoldStillUnderASmallShake) {
    // A camera shake moves the seen size by a fraction of a pixel: within a
    // step (about 6 %) the raster size stays put.
    const float centre = std::exp2(63.0f / 12.0f); // about 38 pixels
    const int settled = WorldTextPixels(centre);
    for (float share = -0.025f; share <= 0.025f; share += 0.005f)
        EXPECT_EQ(WorldTextPixels(centre * (1.0f + share)), settled) << share;
    EXPECT_EQ(settled, 38);
    // The next step up is a different size, and sizes track what is seen.
    EXPECT_GT(WorldTextPixels(centre * 1.06f), settled);
    for (float seen : {12.0f, 30.0f, 75.0f, 200.0f})
        EXPECT_NEAR(static_cast<float>(WorldTextPixels(seen)), seen, seen * 0.04f + 0.5f);
    EXPECT_EQ(WorldTextPixels(0.0f), 1);
    EXPECT_EQ(WorldTextPixels(1.0f), 4);
    EXPECT_EQ(WorldTextPixels(5000.0f), kMaxTextPixels);
}

TEST(UiLook, PixelSnapPutsTheCornerOnWholePixels) {
    const Viewport viewport{0, 0, 540, 960};
    for (const glm::vec3 euler : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 180)}) {
        const glm::mat4 clip = ClipFromCanvas(kDesign, {0, 0}) * Placed({13.3f, -7.7f}, euler);
        const glm::vec2 offset{1.1f, 2.9f}, quad{101.0f, 47.0f};
        const glm::vec2 snapped = offset + PixelSnap(clip, offset, quad, viewport);
        const glm::vec2 corner = snapped + glm::vec2(-0.5f, 0.5f) * quad;
        const glm::vec4 c = clip * glm::vec4(corner, 0, 1);
        const glm::vec2 pixel = (glm::vec2(c) / c.w * 0.5f + 0.5f) * glm::vec2(540, 960);
        EXPECT_NEAR(pixel.x, std::round(pixel.x), 1e-3f);
        EXPECT_NEAR(pixel.y, std::round(pixel.y), 1e-3f);
        // Never more than half a pixel (half a unit here: 0.5 px a unit).
        EXPECT_LE(glm::length(snapped - offset), 1.5f);
    }
}

TEST(UiLook, PressedDarkensAndDisabledGreys) {
    const glm::vec4 orange{1.0f, 0.55f, 0.12f, 0.8f};
    const glm::vec4 pressed = Tint{kPressDarken, 0.0f}.Apply(orange);
    EXPECT_LT(pressed.x, orange.x);
    EXPECT_LT(pressed.y, orange.y);
    EXPECT_FLOAT_EQ(pressed.w, orange.w);
    const glm::vec4 grey = Tint{1.0f, 1.0f}.Apply(orange);
    EXPECT_NEAR(grey.x, grey.y, 1e-5f);
    EXPECT_NEAR(grey.y, grey.z, 1e-5f);
    EXPECT_FLOAT_EQ(grey.w, orange.w);
    EXPECT_EQ(Tint{}.Apply(orange), orange);
}

} // namespace
} // namespace bopple
