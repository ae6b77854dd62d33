// The canvas drawn into a 540 x 960 offscreen picture and read back: fills,
// shapes, order, masks, rotations, texts and the world's texts.
#include "support/UiDrawing.h"

#include "platform/log/Log.h"
#include "platform/render/ui/UiLook.h"
#include "platform/render/ui/UiShaders.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>

namespace bopple::test {
namespace {

const glm::vec4 kRed{0.90f, 0.15f, 0.15f, 1.0f};
const glm::vec4 kGreen{0.15f, 0.80f, 0.25f, 1.0f};
const glm::vec4 kBlue{0.15f, 0.35f, 0.90f, 1.0f};

// Tests build a small object tree under the canvas with Rect, Box and Label, call d.Draw() to get
// the frame back as a Picture, then probe that picture in canvas units. The origin is the canvas
// centre and y points up; 1080 x 1920 units on 540 x 960 pixels make 0.5 pixel a unit. GoogleTest
// builds a new fixture for each test, so objects, textures and log lines don't carry over between
// tests.
class UiRendererTest : public ::testing::Test {
protected:
    // The skip must come first: without a usable context the test is reported as skipped, while a
    // renderer that fails to start in a usable one is a failure.
    void SetUp() override {
        if (!d.SkipReason().empty())
            GTEST_SKIP() << d.SkipReason();
        ASSERT_EQ(d.StartError(), "");
    }

    // The position is relative to the parent, and a null parent means the canvas itself. The
    // object has a size but nothing to paint, so it can also serve as a bare container.
    GameObject& Rect(const char* name, glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& o = d.scene.CreateObject(name, parent ? parent : d.canvas);
        o.SetLocalPosition(glm::vec3(at, 0.0f));
        o.AddComponent<UiRect>(size);
        return o;
    }
    // The parent comes after the shape, so a nested box has to name its shape even when it is a
    // plain rectangle.
    Image& Box(const char* name, glm::vec2 at, glm::vec2 size, glm::vec4 color,
               ImageShape shape = ImageShape::Rectangle, GameObject* parent = nullptr) {
        Image& image = Rect(name, at, size, parent).AddComponent<Image>();
        image.color = color;
        image.shape = shape;
        return image;
    }
    // Labels go straight under the canvas. The font size is in canvas units: 64 here is 32 pixels
    // in the 540-wide viewport.
    Text& Label(const char* name, glm::vec2 at, glm::vec2 size, const std::string& string,
                float fontSize, glm::vec4 color = glm::vec4(1.0f)) {
        Text& text = Rect(name, at, size).AddComponent<Text>();
        text.fontSize = fontSize;
        text.color = color;
        text.SetText(string);
        return text;
    }

    Rgba Background() const { return Bytes(UiDrawing::kBackground); }
    // The check is not fatal, so a loop over many probes goes on and reports each miss, with the
    // case's name and the colour seen.
    void ExpectColour(const Picture& p, glm::vec2 at, glm::vec4 colour, const char* what) {
        const Rgba seen = p.AtCanvas(at);
        EXPECT_TRUE(Near(seen, Bytes(colour)))
            << what << " at (" << at.x << ", " << at.y << "): " << Describe(seen);
    }
    void ExpectBackground(const Picture& p, glm::vec2 at, const char* what) {
        ExpectColour(p, at, UiDrawing::kBackground, what);
    }

    UiDrawing d;
};

// The meter spans x -400 to 400 and y -50 to 50. A horizontal quarter ends at -400 + 0.25 * 800 =
// -200, so the probes at -210 and -190 sit 5 pixels either side of the edge. Horizontal fills grow
// from the left and vertical ones from the bottom; the radial quarter is the upper right one.
TEST_F(UiRendererTest, FillAmountsCoverOnlyTheirShare) {
    struct Case {
        const char* name;
        FillMethod method;
        float amount;
        std::vector<glm::vec2> filled, empty;
    };
    const std::vector<Case> cases{
        {"horizontal half",
         FillMethod::Horizontal,
         0.5f,
         {{-390, 0}, {-10, 40}, {-200, -40}},
         {{10, 0}, {200, 40}, {390, -40}}},
        {"horizontal quarter",
         FillMethod::Horizontal,
         0.25f,
         {{-390, 0}, {-210, 0}},
         {{-190, 0}, {0, 0}}},
        {"vertical half",
         FillMethod::Vertical,
         0.5f,
         {{-300, -40}, {300, -10}},
         {{-300, 10}, {300, 40}}},
        {"radial quarter",
         FillMethod::Radial,
         0.25f,
         {{200, 30}, {20, 40}},
         {{-200, 30}, {200, -30}}},
        {"full", FillMethod::Horizontal, 1.0f, {{-390, 0}, {390, 0}}, {}},
        {"empty", FillMethod::Horizontal, 0.0f, {}, {{-390, 0}, {0, 0}, {390, 0}}},
    };
    // One image serves all the cases, so both the method and the amount are set on each pass;
    // otherwise a case would inherit them from the one before.
    Image& meter = Box("Meter", {0, 0}, {800, 100}, kRed);
    for (const Case& c : cases) {
        meter.fillMethod = c.method;
        meter.fillAmount = c.amount;
        const Picture p = d.Draw();
        for (glm::vec2 at : c.filled)
            ExpectColour(p, at, kRed, c.name);
        for (glm::vec2 at : c.empty)
            ExpectBackground(p, at, c.name);
    }
}

// Probes sit a few pixels either side of each outline: 194 and 206 are 3 pixels in and out from
// the rectangle's side at 200. The circle takes the shorter side, radius 150, so (-180, 0) is
// empty though it lies within the rect. For the rounded corner, (-190, 140) is 10 units in from
// both sides; a circular corner leaves it out only if (r - 10) * 1.414 > r, a radius over about 34
// units.
TEST_F(UiRendererTest, ShapesAreCutToTheirOutline) {
    struct Case {
        const char* name;
        ImageShape shape;
        std::string picture;
        std::vector<glm::vec2> inside, outside;
    };
    // A 400 x 300 rect at the centre: corners at (+-200, +-150).
    const std::vector<Case> cases{
        {"rectangle",
         ImageShape::Rectangle,
         "",
         {{0, 0}, {-194, 144}, {194, -144}},
         {{-206, 0}, {0, 156}}},
        {"rounded",
         ImageShape::RoundedRectangle,
         "",
         {{0, 0}, {-194, 0}, {0, 144}},
         {{-196, 146}, {196, -146}, {-190, 140}}},
        {"circle",
         ImageShape::Circle,
         "",
         {{0, 0}, {0, 140}, {-140, 0}},
         {{-150, 120}, {0, 156}, {-180, 0}}},
        {"star",
         ImageShape::Picture,
         "star",
         {{0, 0}, {0, 120}},
         {{-140, 140}, {140, 140}, {0, -145}}},
    };
    Image& image = Box("Shape", {0, 0}, {400, 300}, kGreen);
    for (const Case& c : cases) {
        image.shape = c.shape;
        image.picture = c.picture;
        const Picture p = d.Draw();
        for (glm::vec2 at : c.inside)
            ExpectColour(p, at, kGreen, c.name);
        for (glm::vec2 at : c.outside)
            ExpectBackground(p, at, c.name);
    }
}

// Drawing goes depth first: Back, then its Child, then Front, although Child is created last.
// Front starts at x = -100 and Child spans -150 to -50, so -125 shows Child over Back and -75
// shows Front over Child.
TEST_F(UiRendererTest, LaterSiblingsAndChildrenDrawOnTopAndOnlyActiveOnesDraw) {
    Image& back = Box("Back", {0, 0}, {400, 400}, kRed);
    Box("Front", {100, 0}, {400, 400}, kBlue);
    // The back's child, half under the back's later sibling.
    Box("Child", {-100, 0}, {100, 100}, kGreen, ImageShape::Rectangle, &back.Object());
    Picture p = d.Draw();
    ExpectColour(p, {-150, 150}, kRed, "back alone");
    ExpectColour(p, {50, 150}, kBlue, "front over back");
    ExpectColour(p, {-125, 0}, kGreen, "the back's child over the back");
    ExpectColour(p, {-75, 0}, kBlue, "the back's later sibling over the back's child");

    // Child is still active itself; it vanishes because its parent is inactive. The probe at -125
    // is left of Front, so nothing else can cover the spot.
    back.Object().SetActive(false);
    p = d.Draw();
    ExpectBackground(p, {-150, 150}, "inactive back");
    ExpectBackground(p, {-125, 0}, "the child of an inactive back");
    ExpectColour(p, {50, 150}, kBlue, "front stays");
}

// The expected colour is a plain halfway mix of the colour values: (0.15, 0.35, 0.90) with white
// gives (0.575, 0.675, 0.95). Blending in another colour space would miss it.
TEST_F(UiRendererTest, AlphaBlendsOverWhatIsBehind) {
    Box("Under", {0, 0}, {400, 400}, kBlue);
    Box("Over", {0, 0}, {200, 200}, {1.0f, 1.0f, 1.0f, 0.5f});
    const Picture p = d.Draw();
    ExpectColour(p, {0, 0}, glm::mix(kBlue, glm::vec4(1.0f), 0.5f), "half white over blue");
}

// The mask spans x -250 to 50 and y 100 to 300, while Wide spans -500 to 300 and -200 to 600, so
// both background probes lie where Wide would paint if unclipped.
TEST_F(UiRendererTest, ARectMaskClipsItsDescendants) {
    GameObject& mask = Rect("Mask", {-100, 200}, {300, 200});
    mask.AddComponent<RectMask>();
    // This level between mask and picture has no image and is only 10 x 10. It shows that clipping
    // reaches past direct children and that a plain rect does not clip.
    GameObject& list = Rect("List", {0, 0}, {10, 10}, &mask);
    Box("Wide", {0, 0}, {800, 800}, kGreen, ImageShape::Rectangle, &list);
    Box("Outside", {300, 0}, {100, 100}, kRed);
    const Picture p = d.Draw();
    ExpectColour(p, {-100, 200}, kGreen, "inside the mask");
    ExpectColour(p, {-240, 290}, kGreen, "just inside the corner");
    ExpectBackground(p, {-100, 320}, "above the mask");
    ExpectBackground(p, {100, 200}, "right of the mask");
    ExpectColour(p, {300, 0}, kRed, "a sibling of the mask is not clipped");
}

// The popup carries a shape, a child box and a text, so all three kinds of drawing must vanish
// together. The whole canvas is searched, as a stray sliver could land anywhere along the turned
// rect.
TEST_F(UiRendererTest, ARectTurnedEdgeOnDrawsNothing) {
    Image& image = Box("Popup", {0, -600}, {900, 500}, kGreen, ImageShape::RoundedRectangle);
    Box("Inner", {0, 100}, {300, 100}, kRed, ImageShape::Rectangle, &image.Object());
    Text& caption = image.Object().AddComponent<Text>();
    caption.SetText("EDGE");
    caption.fontSize = 120;
    for (const glm::vec3 euler :
         {glm::vec3(90, 0, 0), glm::vec3(0, 90, 0), glm::vec3(90, 0, 180)}) {
        image.Object().SetLocalEuler(euler);
        const Picture p = d.Draw();
        EXPECT_EQ(p.CountDifferent({-540, -960}, {540, 960}, Background(), 2), 0)
            << euler.x << ", " << euler.y << ", " << euler.z;
    }
    // Partly turned, it is foreshortened: shorter than flat but still there.
    image.Object().SetLocalEuler({60, 0, 0});
    // At 60 degrees the half height of 250 shrinks to about 250 * cos 60 = 125 before perspective.
    // So 200 above the centre is empty and 100 above is still filled. The probes use x = 300 to
    // stay clear of Inner, which ends at x = 150.
    const Picture tilted = d.Draw();
    ExpectColour(tilted, {300, -600}, kGreen, "tilted, beside the centre");
    ExpectBackground(tilted, {300, -600 + 200}, "the tilted top is pulled in");
    ExpectColour(tilted, {300, -600 + 100}, kGreen, "tilted, still half its height");
}

TEST_F(UiRendererTest, TurnedAboutZTheWholeBranchTurns) {
    // Player 2's side: turned half round about z, the left child lands right.
    GameObject& side = Rect("Side", {0, 600}, {800, 300});
    // The child's local (-250, 50) turns into (250, -50); added to the parent's (0, 600) that is
    // (250, 550), the spot probed below.
    side.SetLocalEuler({0, 0, 180});
    Box("Left", {-250, 50}, {100, 100}, kRed, ImageShape::Rectangle, &side);
    const Picture p = d.Draw();
    ExpectColour(p, {250, 550}, kRed, "mirrored child");
    ExpectBackground(p, {-250, 650}, "where it would be unturned");
}

// The face spans y -100 to 100, so the probes at 94 and -94 are 3 pixels inside its top and bottom
// edges. Sinking moves the face off the upper probe but keeps it over the lower one.
TEST_F(UiRendererTest, PressedButtonsSinkAndDarkenDisabledOnesGreyOut) {
    Image& face =
        Box("Button", {0, 0}, {400, 200}, {1.0f, 0.6f, 0.1f, 1.0f}, ImageShape::RoundedRectangle);
    Button& button = face.Object().AddComponent<Button>();
    const Picture up = d.Draw();
    const Rgba upCentre = up.AtCanvas({0, 0});
    ExpectColour(up, {0, 94}, face.color, "top edge, up");

    button.pressed = true;
    const Picture down = d.Draw();
    const Rgba downCentre = down.AtCanvas({0, 0});
    // The + 1 lets a channel stay equal, since a dark one such as the blue of 0.1 has little room
    // to fall. The sum of red and green below asks for a drop that can be seen.
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(downCentre[static_cast<std::size_t>(i)],
                  upCentre[static_cast<std::size_t>(i)] + 1)
            << "channel " << i;
    EXPECT_LT(downCentre[0] + downCentre[1], upCentre[0] + upCentre[1] - 20);
    // Sunk by the lip's depth: the top edge is behind it now.
    EXPECT_FALSE(Near(down.AtCanvas({0, 94}), upCentre, 12)) << Describe(down.AtCanvas({0, 94}));
    ExpectColour(down, {0, -94}, Tint{kPressDarken, 0.0f}.Apply(face.color), "bottom edge, down");

    // The press is released first, so the grey is measured without the darkening and the sinking.
    button.pressed = false;
    button.interactable = false;
    const Picture off = d.Draw();
    // Grey here means the three channels agree within 4; how bright it is stays open.
    const Rgba grey = off.AtCanvas({0, 0});
    EXPECT_NEAR(grey[0], grey[1], 4) << Describe(grey);
    EXPECT_NEAR(grey[1], grey[2], 4) << Describe(grey);
}

// The string mixes kana, kanji, a full-width mark and symbols, so the fonts in use have to supply
// ink for more than Latin letters. The inked area searched is the label's own rect, y 220 to 380.
TEST_F(UiRendererTest, JapaneseTextDraws) {
    Text& text = Label("Japanese", {0, 300}, {1000, 160}, "ふたりで対戦！★×", 96, kRed);
    const Picture p = d.Draw();
    const int inked = p.CountDifferent({-500, 220}, {500, 380}, Background());
    EXPECT_GT(inked, 1500);
    // And it is in the text's colour somewhere.
    int red = 0;
    // Only pixels close to the full red count: the smoothed edges of the strokes are mixed with
    // the background and fall outside the tolerance.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (Near(p.At(x, y), Bytes(kRed), 10))
                ++red;
    EXPECT_GT(red, 500);
    // Nothing outside the text's line.
    EXPECT_EQ(p.CountDifferent({-540, -960}, {540, 150}, Background()), 0);
    (void)text;
}

// The rect spans x -400 to 400. Each case looks for ink where the word should be and for none
// where another alignment would put it: left-aligned, the word has to stay within the left half.
// The same Text is reused, so a changed alignment must show in the next draw.
TEST_F(UiRendererTest, TextsAlignInTheirRectsAndOutlinesAreInk) {
    Text& text = Label("Label", {0, 0}, {800, 120}, "MISS", 80);
    struct Case {
        TextAlign align;
        glm::vec2 inkedLow, inkedHigh, clearLow, clearHigh;
    };
    for (const Case& c :
         {Case{TextAlign::Left, {-400, -60}, {-250, 60}, {0, -60}, {400, 60}},
          Case{TextAlign::Right, {250, -60}, {400, 60}, {-400, -60}, {0, 60}},
          Case{TextAlign::Center, {-100, -60}, {100, 60}, {-400, -60}, {-200, 60}}}) {
        text.align = c.align;
        const Picture p = d.Draw();
        EXPECT_GT(p.CountDifferent(c.inkedLow, c.inkedHigh, Background()), 400)
            << static_cast<int>(c.align);
        EXPECT_EQ(p.CountDifferent(c.clearLow, c.clearHigh, Background()), 0)
            << static_cast<int>(c.align);
    }
    // Left-aligned ink starts at the rect's left edge.
    text.align = TextAlign::Left;
    const Picture p = d.Draw();
    // The strip ends at -402, one pixel before the rect's edge at -400, so the ink may touch the
    // edge but not cross it.
    EXPECT_EQ(p.CountDifferent({-440, -60}, {-402, 60}, Background()), 0);
    EXPECT_GT(p.CountDifferent({-400, -60}, {-360, 60}, Background()), 20);

    // With an outline, dark ink rings the white letters.
    text.align = TextAlign::Center;
    text.outline = true;
    const Picture ringed = d.Draw();
    int ink = 0;
    for (int y = 0; y < ringed.height; ++y)
        for (int x = 0; x < ringed.width; ++x)
            if (Near(ringed.At(x, y), Bytes(glm::vec4(kInk, 1.0f)), 10))
                ++ink;
    EXPECT_GT(ink, 200);
}

// TextTexturesMade counts textures ever made, not those held, so a text dropped and made again
// would show up as a rise.
TEST_F(UiRendererTest, UnchangedTextsAreNotUploadedAgain) {
    Text& text = Label("Score", {0, 0}, {600, 120}, "SCORE 10", 64);
    Label("Other", {0, 300}, {600, 120}, "スコア", 64).outline = true;
    d.Draw();
    const std::size_t first = d.renderer->TextTexturesMade();
    EXPECT_EQ(first, 2u);
    for (int frame = 0; frame < 5; ++frame)
        d.Draw();
    EXPECT_EQ(d.renderer->TextTexturesMade(), first);
    // A colour or alpha change is drawn without a new texture...
    text.color = {1.0f, 0.0f, 0.0f, 0.5f};
    d.Draw();
    EXPECT_EQ(d.renderer->TextTexturesMade(), first);
    // ...a new string or a new size on screen is rasterised once.
    text.SetText("SCORE 11");
    d.Draw();
    d.Draw();
    EXPECT_EQ(d.renderer->TextTexturesMade(), first + 1);
    // Half the viewport makes 0.25 pixel a unit, so 64 units fall from 32 pixels to 16. Both
    // labels need a new raster: one from the changed string plus these two gives first + 3.
    d.viewport = {0, 0, 270, 480};
    d.Draw();
    d.Draw();
    EXPECT_EQ(d.renderer->TextTexturesMade(), first + 3);
}

TEST_F(UiRendererTest, ABigTextMadeAsideIsStoodInForAtItsSize) {
    // 320 units are 160 pixels here, rasterised aside once asked to; the
    // same string at 160 units is made at once.
    Text& small = Label("Small", {0, 0}, {1000, 400}, "GO!!", 160);
    Text& big = Label("Caption", {0, 0}, {1000, 400}, "GO!!", 320);
    small.outline = big.outline = true;
    big.Object().SetActive(false);
    // The ink's box, in pixels.
    struct Box {
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    };
    const auto inked = [&](const Picture& p) {
        Box box;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (!Near(p.At(x, y), Background(), 40)) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    };
    // The small one is drawn first; then, in place of it, the big one: the
    // small one's picture stands in, stretched, until the big one is made.
    d.Draw();
    const std::size_t smallMade = d.renderer->TextTexturesMade();
    ASSERT_EQ(smallMade, 1u);
    small.Object().SetActive(false);
    big.Object().SetActive(true);
    // Has to come before the big text is first drawn, so that its raster is made aside and not
    // during that draw.
    d.renderer->RasteriseBigTextsAside();
    const Box standIn = inked(d.Draw());
    // An unchanged count proves that the ink just measured came from the small text's texture.
    EXPECT_EQ(d.renderer->TextTexturesMade(), smallMade);
    Picture made;
    // Waits at least 30 seconds, 3000 frames of 10 ms, before giving up, and stops as soon as one
    // more texture has been made.
    for (int frame = 0; frame < 3000 && d.renderer->TextTexturesMade() == smallMade; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        made = d.Draw();
    }
    ASSERT_GT(d.renderer->TextTexturesMade(), smallMade) << "the big text was never made";
    // Drawn once more after the count has risen, so the picture measured is sure to use the
    // finished texture.
    made = d.Draw();
    const Box full = inked(made);
    // Guards the comparison below: two empty boxes would agree on all four sides.
    ASSERT_GT(full.right - full.left, 100);
    for (const auto& [a, b, side] :
         {std::tuple{standIn.left, full.left, "left"},
          std::tuple{standIn.right, full.right, "right"}, std::tuple{standIn.top, full.top, "top"},
          std::tuple{standIn.bottom, full.bottom, "bottom"}})
        EXPECT_NEAR(a, b, 3) << side;
}

// The label is created outside the canvas and has no UiRect; its position and font size are in
// metres.
TEST_F(UiRendererTest, WorldTextsDrawWhereTheCameraSeesThem) {
    // A label lying in the world, away from the canvas: the matrix maps
    // metres straight to clip space (one metre = the viewport's half width).
    GameObject& label = d.scene.CreateObject("Text_warning");
    label.SetLocalPosition({0.5f, -0.5f, 0.0f});
    Text& text = label.AddComponent<Text>();
    text.fontSize = 0.2f;
    text.color = kRed;
    text.SetText("DANGER!");
    // The y scale makes up for the tall viewport, so a metre is 540 units on both axes: -0.5 * 540
    // / 960 = -0.28125 in clip space, times 960 is -270 units. The font size of 0.2 m comes to 108
    // units, or 54 pixels.
    const glm::mat4 worldToClip = glm::scale(glm::mat4(1.0f), {1.0f, 540.0f / 960.0f, 1.0f});
    Picture p = d.Draw(d.scene, worldToClip);
    // (0.5, -0.5) m is at canvas (270, -270) units.
    EXPECT_GT(p.CountDifferent({170, -320}, {370, -220}, Background()), 300);
    // The label's centre is 270 units right of the middle, so ink in the left half would mean a
    // wrong place or a wrong size.
    EXPECT_EQ(p.CountDifferent({-540, -960}, {0, 960}, Background()), 0);

    label.SetActive(false);
    p = d.Draw(d.scene, worldToClip);
    EXPECT_EQ(p.CountDifferent({-540, -960}, {540, 960}, Background()), 0);
}

TEST_F(UiRendererTest, StartsWithoutWarningsAndABrokenShaderIsNamed) {
    // Nothing else writes to this log: a started renderer said nothing.
    EXPECT_TRUE(d.services.log.Recent().empty())
        << (d.services.log.Recent().empty() ? "" : d.services.log.Recent().front());
    std::string error;
    // The vertex shader is the real one, so the failure can only come from the fragment source,
    // where nonsense is undeclared. The result is program 0, and the message has to name both the
    // program and the stage.
    EXPECT_EQ(BuildUiProgram("ui test", kUiQuadVertexShader, "void main() { nonsense; }", error),
              0u);
    EXPECT_NE(error.find("ui test"), std::string::npos) << error;
    EXPECT_NE(error.find("fragment"), std::string::npos) << error;
}

// Only an opaque, upright rectangle over the whole canvas hides what is
// drawn before it (the frame then leaves the 3D scene out).
TEST_F(UiRendererTest, OnlyAnOpaqueUprightRectangleOverTheWholeCanvasCoversIt) {
    struct Case {
        const char* name;
        glm::vec2 at, size;
        glm::vec4 color;
        ImageShape shape;
        float turn; // degrees about z
        bool covers;
    };
    const glm::vec2 whole(1080.0f, 1920.0f);
    // The strip is moved down 10 units, so its top is at 950 and 5 pixel rows stay open. The
    // turned one is 1296 x 2304, yet the canvas corner (540, 960) lies 540 * cos 10 + 960 * sin 10
    // = 698 along its width, past the half width of 648.
    const std::vector<Case> cases{
        {"the whole canvas", {0, 0}, whole, kRed, ImageShape::Rectangle, 0.0f, true},
        {"larger than it", {0, 0}, whole * 1.2f, kRed, ImageShape::Rectangle, 0.0f, true},
        {"see-through", {0, 0}, whole, {1, 0, 0, 0.99f}, ImageShape::Rectangle, 0.0f, false},
        {"a rounded rectangle", {0, 0}, whole, kRed, ImageShape::RoundedRectangle, 0.0f, false},
        {"a strip short of the top", {0, -10}, whole, kRed, ImageShape::Rectangle, 0.0f, false},
        {"turned", {0, 0}, whole * 1.2f, kRed, ImageShape::Rectangle, 10.0f, false},
    };
    for (const Case& c : cases) {
        Image& image = Box(c.name, c.at, c.size, c.color, c.shape);
        image.Object().SetLocalEuler({0.0f, 0.0f, c.turn});
        EXPECT_EQ(d.renderer->CoversViewport(d.scene), c.covers) << c.name;
        // Hiding the image checks that an inactive one covers nothing, and it also clears the way
        // for the next case: the images stay in the scene, and a covering one left active would
        // answer for those after it.
        image.Object().SetActive(false);
        EXPECT_FALSE(d.renderer->CoversViewport(d.scene)) << c.name << ", hidden";
    }
}

} // namespace
} // namespace bopple::test
