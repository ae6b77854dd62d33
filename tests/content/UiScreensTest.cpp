// The real screens drawn from the game's own content: pictures to look at
// (ui_title.png, ui_play.png), and checks that what a person sees is where
// the content puts it.
#include "support/UiDrawing.h"

#include "app/ScreenFit.h"
#include "content/UiBuild.h"
#include "platform/log/Log.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ui/UiLook.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "presentation/BurstLook.h"
#include "support/EmptyFontconfig.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

namespace bopple::test {
namespace {

glm::mat4 WorldViewProjection(GameWorld& world, const Viewport& viewport) {
    SceneRenderer scene(world.services);
    const GameObject* camera = world.scene.FindByText("Main Camera");
    return camera ? scene.ViewProjection(*camera, viewport) : glm::mat4(1.0f);
}

// A point given in an object's own units, in canvas units.
glm::vec2 OnCanvas(GameWorld& world, const GameObject& object, glm::vec2 local) {
    return glm::vec2(world.ui.CanvasFromObject(object) * glm::vec4(local, 0.0f, 1.0f));
}

class UiScreens : public ::testing::Test {
protected:
    void SetUp() override {
        if (!d.SkipReason().empty())
            GTEST_SKIP() << d.SkipReason();
        ASSERT_EQ(d.StartError(), "");
    }
    Picture Draw() { return d.Draw(world.scene, WorldViewProjection(world, d.viewport)); }
    void ExpectColour(const Picture& p, glm::vec2 at, glm::vec4 colour, const std::string& what) {
        const Rgba seen = p.AtCanvas(at);
        EXPECT_TRUE(Near(seen, Bytes(colour), 8))
            << what << " at (" << at.x << ", " << at.y << "): " << Describe(seen) << ", wanted "
            << Describe(Bytes(colour));
    }

    UiDrawing d;
    GameWorld world;
};

TEST_F(UiScreens, TitleScreen) {
    ASSERT_TRUE(world.RunUntilState(State::Title));
    world.RunSeconds(1.5);
    const Picture p = Draw();
    EXPECT_TRUE(WriteTestPng(ShotPath("ui_title.png"), p.width, p.height, p.rgba));

    // The two start buttons in their colours beside their captions.
    for (Button* button :
         {world.manager->StartButton.Get(), world.manager->SoloStartButton.Get()}) {
        ASSERT_NE(button, nullptr);
        const glm::vec4 face = button->Object().GetComponent<Image>()->color;
        ExpectColour(p, OnCanvas(world, button->Object(), {-290, 60}), face,
                     button->Object().Name());
    }
    // The title is written, in orange with its dark outline.
    const GameObject& title = world.manager->TitleText->Object();
    const glm::vec2 at = OnCanvas(world, title, {0, 0});
    const Rgba background = Bytes(UiDrawing::kBackground);
    EXPECT_GT(p.CountDifferent(at - glm::vec2(400, 100), at + glm::vec2(400, 100), background),
              20000);
    int orange = 0, ink = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            orange += Near(p.At(x, y), Bytes(palette::kOrange), 8) ? 1 : 0;
            ink += Near(p.At(x, y), Bytes(glm::vec4(kInk, 1.0f)), 8) ? 1 : 0;
        }
    EXPECT_GT(orange, 5000);
    EXPECT_GT(ink, 2000);
}

// Two players in play: both pads with all three kinds showing, the level
// meters part filled and the keys on the buttons as a desktop shows them.
TEST_F(UiScreens, PlayWithTwoPads) {
    world.StartVersusMatch();
    world.RunSeconds(1.0);
    const char* keys[2][4] = {{"A", "S", "D", "F"}, {"H", "J", "K", "L"}};
    for (int player = 0; player < 2; ++player) {
        PlayerController& pad = world.Pad(player);
        // X5 on the third button, OK on the second, NG on the others.
        pad.SetButtonPlace(32);
        pad.SetLevelMeter(player == 0 ? 0.6f : 0.3f);
        for (int i = 0; i < 4; ++i)
            if (GameObject* key =
                    pad.PadButtons[static_cast<std::size_t>(i)]->Object().FindChildByText(
                        "Text_key"))
                key->GetComponent<Text>()->SetText(keys[player][i]);
    }
    const Picture p = Draw();
    EXPECT_TRUE(WriteTestPng(ShotPath("ui_play.png"), p.width, p.height, p.rgba));

    const char* kinds[4] = {"Image_ng", "Image_ok", "Image_x5", "Image_ng"};
    for (int player = 0; player < 2; ++player) {
        PlayerController& pad = world.Pad(player);
        for (int i = 0; i < 4; ++i) {
            const GameObject& button = pad.PadButtons[static_cast<std::size_t>(i)]->Object();
            const std::string what =
                "player " + std::to_string(player + 1) + " button " + std::to_string(i + 1);
            // The face in its corner, the kind's colour above its symbol.
            ExpectColour(p, OnCanvas(world, button, {-75, 70}), button.GetComponent<Image>()->color,
                         what + " face");
            const GameObject* kind = button.FindChildByText(kinds[i]);
            ASSERT_TRUE(kind && kind->ActiveSelf()) << what;
            ExpectColour(p, OnCanvas(world, *kind, {0, 50}), kind->GetComponent<Image>()->color,
                         what + " " + kind->Name());
        }
    }

    // Player 2's pad is player 1's turned half round: its OK image lands at
    // the mirrored place, and the OK colour is there in the picture.
    const GameObject* ok1 = world.Pad(0).PadButtons[1]->Object().FindChildByText("Image_ok");
    const GameObject* ok2 = world.Pad(1).PadButtons[1]->Object().FindChildByText("Image_ok");
    const glm::vec2 at1 = OnCanvas(world, *ok1, {0, 50});
    const glm::vec2 at2 = OnCanvas(world, *ok2, {0, 50});
    EXPECT_NEAR(at2.x, -at1.x, 0.5f);
    EXPECT_NEAR(at2.y, -at1.y, 0.5f);
    EXPECT_GT(at2.x, 0.0f);
    EXPECT_GT(at2.y, 0.0f);
    EXPECT_TRUE(Near(p.AtCanvas(at2), p.AtCanvas(at1), 6));

    // The meters show their fill from each player's left.
    const GameObject& meter1 =
        *world.Pad(0).Object().FindChildByText("Image_level_base/Image_level_meter");
    const GameObject& meter2 =
        *world.Pad(1).Object().FindChildByText("Image_level_base/Image_level_meter");
    const glm::vec4 fill = meter1.GetComponent<Image>()->color;
    ExpectColour(p, OnCanvas(world, meter1, {-400, 0}), fill, "player 1 meter, filled part");
    ExpectColour(p, OnCanvas(world, meter1, {60, 0}), fill, "player 1 meter at 0.56");
    EXPECT_FALSE(Near(p.AtCanvas(OnCanvas(world, meter1, {200, 0})), Bytes(fill), 30));
    const glm::vec4 fill2 = meter2.GetComponent<Image>()->color;
    ExpectColour(p, OnCanvas(world, meter2, {-400, 0}), fill2, "player 2 meter, filled part");
    EXPECT_FALSE(Near(p.AtCanvas(OnCanvas(world, meter2, {0, 0})), Bytes(fill2), 30));
    // Each player's meter in a colour of its own.
    EXPECT_FALSE(Near(Bytes(fill), Bytes(fill2), 60));

    // The meter stands at least twice as tall as the 36-unit line it once
    // was: count the rows of fill down the filled part.
    const glm::vec2 column = OnCanvas(world, meter1, {-300, 0});
    int rows = 0;
    for (float y = column.y - 100.0f; y <= column.y + 100.0f; y += 1.0f)
        rows += Near(p.AtCanvas({column.x, y}), Bytes(fill), 10) ? 1 : 0;
    EXPECT_GE(rows, 2 * 36) << "the meter is " << rows << " canvas units tall";
}

// The computer's pad, covered, shows no keys; its meter is not darkened.
TEST_F(UiScreens, TheComputersCoveredPadHidesItsKeysAndKeepsItsMeterBright) {
    world.StartVersusMatch();
    world.RunSeconds(1.0);
    PlayerController& pad = world.Pad(1);
    for (int i = 0; i < 4; ++i)
        if (GameObject* key =
                pad.PadButtons[static_cast<std::size_t>(i)]->Object().FindChildByText("Text_key"))
            key->GetComponent<Text>()->SetText("0");
    pad.InvalidPanel->SetActive(true);
    world.manager->meterLevels[1] = 0.9f;
    pad.SetLevelMeter(0.9f);
    world.RunSeconds(0.1);
    pad.SetLevelMeter(0.9f);
    for (int i = 0; i < 4; ++i) {
        const GameObject* key =
            pad.PadButtons[static_cast<std::size_t>(i)]->Object().FindChildByText("Text_key");
        ASSERT_NE(key, nullptr);
        EXPECT_FALSE(key->ActiveInHierarchy()) << "key hint " << i + 1 << " shows under the cover";
    }
    const Picture p = Draw();
    EXPECT_TRUE(WriteTestPng(ShotPath("ui_covered_pad.png"), p.width, p.height, p.rgba));
    const GameObject& meter = *pad.Object().FindChildByText("Image_level_base/Image_level_meter");
    ExpectColour(p, OnCanvas(world, meter, {-300, 0}), meter.GetComponent<Image>()->color,
                 "the covered pad's meter");
    // Past 0.8 the meter glows round its rim.
    const GameObject* glow = pad.Object().FindChildByText("Image_level_glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->ActiveInHierarchy());
}

// Pushes on every button, the leftmost most of all: each label's box stays
// inside the canvas while it floats, grows and fades.
TEST_F(UiScreens, ComboAndMissLabelsStayInsideTheScreen) {
    world.StartVersusMatch();
    ASSERT_TRUE(world.RunUntilState(State::Play));
    const glm::vec2 half = 0.5f * Canvas::kDesignSize;
    int seen = 0;
    for (int round = 0; round < 40; ++round) {
        for (int player = 0; player < 2; ++player)
            world.Press(player, round % 3 == 0 ? 0 : (round % 4));
        world.RunSteps(3);
        for (Text* text : world.scene.FindComponents<Text>()) {
            const GameObject* label = &text->Object();
            if (label->Name() != "ComboText" && label->Name() != "MissText")
                continue;
            const UiRect* rect = label->GetComponent<UiRect>();
            ASSERT_NE(rect, nullptr);
            const glm::vec2 corner = OnCanvas(world, *label, 0.5f * rect->size);
            const glm::vec2 other = OnCanvas(world, *label, -0.5f * rect->size);
            for (const glm::vec2& c : {corner, other}) {
                EXPECT_LE(std::abs(c.x), half.x + 0.5f) << label->Name() << " at x " << c.x;
                EXPECT_LE(std::abs(c.y), half.y + 0.5f) << label->Name() << " at y " << c.y;
            }
            ++seen;
        }
        if (GState::GetCurrentState() != State::Play)
            break;
    }
    EXPECT_GT(seen, 0);
}

// The pad's lowest drawn pixel (a key's lip or its shadow, found as what
// changes when the pad is hidden) and the banner's top, at least 40 design
// units apart; the canvas keeps the design's shape on every screen, so the
// gap is the same on taller phones.
TEST_F(UiScreens, PadsKeepClearOfTheBanner) {
    GameWorld ads(1, "en", AdsMode::Fill);
    ads.StartSoloMatch();
    ads.RunSeconds(1.0);
    const GameObject* banner = ads.scene.FindByText("Banner_ad");
    ASSERT_TRUE(banner && banner->ActiveInHierarchy());
    const Picture p = d.Draw(ads.scene, WorldViewProjection(ads, d.viewport));
    EXPECT_TRUE(WriteTestPng(ShotPath("ui_pad_banner.png"), p.width, p.height, p.rgba));
    GameObject& pad = *ads.manager->controllerPopups[0].Get();
    pad.SetActive(false);
    const Picture without = d.Draw(ads.scene, WorldViewProjection(ads, d.viewport));
    pad.SetActive(true);
    const float bannerTop =
        OnCanvas(ads, *banner, {0, 0.5f * banner->GetComponent<UiRect>()->size.y}).y;
    float padLowest = 960.0f;
    for (float x = -530.0f; x <= 530.0f; x += 2.0f)
        for (float y = bannerTop + 1.0f; y < 0.0f; y += 1.0f)
            if (!Near(p.AtCanvas({x, y}), without.AtCanvas({x, y}), 8)) {
                padLowest = std::min(padLowest, y);
                break;
            }
    ASSERT_LT(padLowest, 0.0f) << "the pad is drawn";
    EXPECT_GE(padLowest - bannerTop, 40.0f)
        << "pad's lowest pixel at " << padLowest << ", banner top at " << bannerTop;
    // Taller screens: the camera's letterbox keeps the canvas's 9:16 shape.
    for (const glm::ivec2 screen : {glm::ivec2{1080, 1920}, {1080, 2340}, {1080, 2520}}) {
        const Viewport v = FitScreen(ads.scene, screen);
        EXPECT_NEAR(static_cast<float>(v.height) / v.width, 16.0f / 9.0f, 0.01f)
            << screen.x << " x " << screen.y;
    }
}

// The box of the pixels in which `a` and `b` differ: {x0, y0, x1, y1}, or
// x0 > x1 when none.
std::array<int, 4> DifferingBox(const Picture& a, const Picture& b) {
    std::array<int, 4> box{a.width, a.height, -1, -1};
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!Near(a.At(x, y), b.At(x, y), 8)) {
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                       std::max(box[3], y)};
            }
    return box;
}

// Every burst's punchline, in both languages, inside the screen with a
// margin as it lands at its biggest, and again once it has settled.
TEST_F(UiScreens, EveryPunchlineFitsTheScreenAsItLandsInBothLanguages) {
    for (const char* language : {"en", "ja"}) {
        GameWorld w(1, language);
        ASSERT_TRUE(w.RunUntilState(State::Title));
        BurstLook* look = w.scene.FindComponent<BurstLook>();
        ASSERT_NE(look, nullptr);
        GameObject& head = *w.manager->playerHeadObjects[0].Get();
        const Picture empty = d.Draw(w.scene, WorldViewProjection(w, d.viewport));
        for (int variant = 1; variant <= BurstLook::kVariants; ++variant) {
            look->Clear();
            look->Begin(variant, head, false);
            GameObject& label = *look->punchline.Get();
            for (const float scale : {BurstLook::kPunchInScale, 1.0f}) {
                label.SetLocalScale({scale, scale, 1.0f});
                const Picture p = d.Draw(w.scene, WorldViewProjection(w, d.viewport));
                const std::array<int, 4> box = DifferingBox(p, empty);
                const std::string what = std::string(language) + " burst " +
                                         std::to_string(variant) + " at scale " +
                                         std::to_string(scale);
                ASSERT_LE(box[0], box[2]) << what << ": drawn";
                EXPECT_GE(box[0], 4) << what;
                EXPECT_LE(box[2], p.width - 5) << what;
                EXPECT_GE(box[1], 4) << what;
                if (variant == 7 && scale == 1.0f) {
                    const std::string png = std::string("ui_punchline_") + language + ".png";
                    EXPECT_TRUE(WriteTestPng(ShotPath(png), p.width, p.height, p.rgba));
                }
            }
        }
    }
}

// The face select's title ("CHOOSE YOUR FACE") and the face's name stand
// clear of the portrait's rim, in both languages: the leftmost pixel of their
// ink is well right of the rim's edge.
TEST_F(UiScreens, TheFaceSelectsTextsStandClearOfThePortraitInBothLanguages) {
    constexpr float kClearUnits = 40.0f;
    for (const char* language : {"en", "ja"}) {
        GameWorld w(1, language);
        ASSERT_TRUE(w.RunUntilState(State::Title));
        w.Click(w.manager->StartButton);
        ASSERT_TRUE(w.RunUntilState(State::PlayerSelect));
        w.RunSeconds(1.5);
        GameObject& popup = *w.manager->playerSelectPopups[0].Get();
        const GameObject* rim = popup.FindChildByText("Image_portrait_rim");
        ASSERT_NE(rim, nullptr);
        const float rimRight = OnCanvas(w, *rim, 0.5f * rim->GetComponent<UiRect>()->size).x;
        for (const char* name : {"Text_title", "Text_type"}) {
            GameObject& text = *popup.FindChildByText(name);
            const Picture with = d.Draw(w.scene, WorldViewProjection(w, d.viewport));
            text.SetActive(false);
            const Picture without = d.Draw(w.scene, WorldViewProjection(w, d.viewport));
            text.SetActive(true);
            const std::array<int, 4> box = DifferingBox(with, without);
            ASSERT_LE(box[0], box[2]) << language << " " << name << " is drawn";
            const float inkLeft = (static_cast<float>(box[0]) / with.width - 0.5f) * 1080.0f;
            EXPECT_GE(inkLeft, rimRight + kClearUnits) << language << " " << name << ": ink from x "
                                                       << inkLeft << ", the rim to " << rimRight;
        }
    }
}

// A machine whose fontconfig lists no fonts: the game writes with a
// well-known font file, or, with none at all, still draws every button and
// pad without their words, and says so once (when it first has words to
// draw).
TEST(UiScreensWithoutFontconfig, TheTitleKeepsItsButtonsWithAFontFileOrWithNone) {
    const EmptyFontconfig noFontconfig;
    for (const bool withFiles : {true, false}) {
        SCOPED_TRACE(withFiles ? "well-known font files" : "no font at all");
        UiDrawing d(withFiles ? WellKnownFontFiles() : std::vector<std::string>{});
        if (!d.SkipReason().empty())
            GTEST_SKIP() << d.SkipReason();
        ASSERT_EQ(d.StartError(), "") << "the renderer starts without fonts too";

        GameWorld world;
        ASSERT_TRUE(world.RunUntilState(State::Title));
        world.RunSeconds(1.5);
        d.Draw(world.scene, WorldViewProjection(world, d.viewport));
        const Picture p = d.Draw(world.scene, WorldViewProjection(world, d.viewport));
        std::size_t said = 0;
        for (const std::string& line : d.services.log.Recent())
            said += line.find(withFiles ? "fontconfig lists no fonts" : "no font found") !=
                    std::string::npos;
        EXPECT_EQ(said, 1u);
        EXPECT_TRUE(
            WriteTestPng(ShotPath(withFiles ? "ui_title_font_file.png" : "ui_title_no_font.png"),
                         p.width, p.height, p.rgba));
        for (Button* button :
             {world.manager->StartButton.Get(), world.manager->SoloStartButton.Get()}) {
            ASSERT_NE(button, nullptr);
            const GameObject& object = button->Object();
            const Rgba face = Bytes(object.GetComponent<Image>()->color);
            const glm::vec2 at = OnCanvas(world, object, {-290, 60});
            EXPECT_TRUE(Near(p.AtCanvas(at), face, 8))
                << object.Name() << ": " << Describe(p.AtCanvas(at));
            // The caption's words are there only with a font.
            const int inked = p.CountDifferent(OnCanvas(world, object, {-200, -40}),
                                               OnCanvas(world, object, {200, 40}), face, 40);
            if (withFiles)
                EXPECT_GT(inked, 200) << object.Name();
            else
                EXPECT_LT(inked, 50) << object.Name();
        }
    }
}

} // namespace
} // namespace bopple::test
