// The frame as the window draws it, in one pass into its multisampled frame
// target (the window's own framebuffer where it is multisampled, else a
// picture resolved into it): the 3D scene's objects are drawn only within
// the rect they can reach; everything outside that rect is the backdrops
// alone, and nothing the objects draw falls outside it, in play and in the
// burst's close-up with its particles.
#include "app/FramePainter.h"
#include "content/GameMeshes.h"
#include "content/Looks.h"
#include "content/ScenePaths.h"
#include "platform/device/ProgramStamp.h"
#include "platform/render/GlDriver.h"
#include "platform/render/KeptBackdrop.h"
#include "platform/render/LaunchPicture.h"
#include "platform/render/Png.h"
#include "platform/render/SceneRenderer.h"
#include "support/GameWorld.h"
#include "support/KeptFolder.h"
#include "support/RenderTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace bopple::test {
namespace {

bool Inside(const Viewport& rect, int x, int yFromTop, int height) {
    const int y = height - 1 - yFromTop;
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

struct Moment {
    const char* name;
    std::uint64_t seed;
    bool burst; // the loser's close-up just after the hit; else play, a second in
};

void PrintTo(const Moment& m, std::ostream* out) {
    *out << m.name;
}

struct ObjectsRect : ::testing::TestWithParam<Moment> {
    void SetUp() override {
        if (!gl.ok)
            GTEST_SKIP() << gl.error;
        const Moment m = GetParam();
        if (m.burst) {
            world.StartSoloMatch();
            // Nobody pushes for player 1: the computer wins and player 1's face bursts.
            while (world.EventsOf("burst").empty() && world.loop.StepsRun() < 20000)
                world.RunSteps(10);
            ASSERT_FALSE(world.EventsOf("burst").empty());
            world.RunSeconds(0.4);
        } else {
            world.StartVersusMatch();
            // Both players pushing right for a second: sparks fly.
            for (int i = 0; i < 12; ++i) {
                for (int player = 0; player < 2; ++player)
                    if (const int button = world.ButtonScoring(player, 1); button >= 0)
                        world.Press(player, button);
                world.RunSteps(5);
            }
        }
        camera = world.scene.FindByText("Main Camera");
        ASSERT_NE(camera, nullptr);
        world.scene.FindByName(paths::kCanvas)->SetActive(false);
    }
    void Keep(const Picture& p, const std::string& what) {
        std::string error;
        EXPECT_TRUE(
            WritePng(ShotPath(std::string("frame_") + GetParam().name + "_" + what + ".png"),
                     p.width, p.height, p.rgba.data(), &error))
            << error;
    }

    RenderContext context{540, 960, 4};
    GlTestContext& gl = *context;
    GameWorld world{GetParam().seed};
    GameObject* camera = nullptr;
};

TEST_P(ObjectsRect, NothingButTheBackdropsIsDrawnOutsideIt) {
    SceneRenderer renderer(world.services);
    ASSERT_TRUE(
        RenderContext::Unchecked([&] { return renderer.Ready(BuildGameMeshes(), GameLooks()); }));
    const Viewport view{0, 0, gl.width, gl.height};
    Viewport rect;
    const Picture whole = RenderContext::Unchecked([&] {
        rect = renderer.Prepare(world.scene, *camera, view, true);
        renderer.DrawBackdrops(view);
        renderer.DrawObjects(view);
        return Picture::Read(gl);
    });
    const Picture backdrops = RenderContext::Unchecked([&] {
        renderer.Prepare(world.scene, *camera, view, false);
        renderer.DrawBackdrops(view);
        return Picture::Read(gl);
    });
    Keep(whole, "scene");
    int drawn = 0, outside = 0;
    for (int y = 0; y < gl.height; ++y)
        for (int x = 0; x < gl.width; ++x)
            if (whole.At(x, y).Distance(backdrops.At(x, y)) > 0) {
                ++drawn;
                outside += Inside(rect, x, y, gl.height) ? 0 : 1;
            }
    EXPECT_GT(drawn, 1000) << "the heads are in the picture";
    EXPECT_EQ(outside, 0) << outside << " of " << drawn << " drawn pixels fall outside the rect "
                          << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    if (!GetParam().burst) {
        EXPECT_LT(rect.width, gl.width / 2) << "in play the objects stand in a narrow column";
    }
}

TEST_P(ObjectsRect, TheWindowShowsTheBackdropsAroundItAndSmoothedObjectsInIt) {
    FramePainter painter(world.services);
    ASSERT_TRUE(RenderContext::Unchecked([&] { return painter.Init(); }));
    SceneRenderer renderer(world.services);
    ASSERT_TRUE(
        RenderContext::Unchecked([&] { return renderer.Ready(BuildGameMeshes(), GameLooks()); }));
    const Viewport view{0, 0, gl.width, gl.height};
    const Picture frame = RenderContext::Unchecked([&] {
        painter.Draw(world.scene, {gl.width, gl.height}, view);
        return Picture::Read(gl);
    });
    if (painter.Samples() < 2)
        GTEST_SKIP() << "no multisampling on this GL";
    EXPECT_EQ(painter.Samples(), gl.samples);
    Keep(frame, "window");
    Viewport rect;
    const Picture backdrops = RenderContext::Unchecked([&] {
        rect = renderer.Prepare(world.scene, *camera, view, true);
        renderer.DrawBackdrops(view);
        return Picture::Read(gl);
    });
    // The same objects with one sample a pixel.
    const Picture single = RenderContext::Unchecked([&] {
        glDisable(GL_MULTISAMPLE);
        renderer.DrawObjects(view);
        glEnable(GL_MULTISAMPLE);
        return Picture::Read(gl);
    });
    int outsideChanged = 0, insideSmoothed = 0;
    for (int y = 0; y < gl.height; ++y)
        for (int x = 0; x < gl.width; ++x) {
            if (!Inside(rect, x, y, gl.height)) {
                outsideChanged += frame.At(x, y).Distance(backdrops.At(x, y)) > 2 ? 1 : 0;
            } else if (frame.At(x, y).Distance(single.At(x, y)) > 8) {
                ++insideSmoothed;
            }
        }
    EXPECT_EQ(outsideChanged, 0);
    // Edges blend the samples, where a single sample picks one side.
    EXPECT_GT(insideSmoothed, 50);
}

// The game at its first picture, the table alone, and a painter ready for it.
struct FirstPicture : ::testing::Test {
    void SetUp() override {
        if (!gl.ok)
            GTEST_SKIP() << gl.error;
        world.RunSteps(1);
        ASSERT_TRUE(RenderContext::Unchecked([&] { return painter.Init(); }));
    }
    void Draw() {
        const Viewport view{0, 0, gl.width, gl.height};
        RenderContext::Unchecked([&] { painter.Draw(world.scene, {gl.width, gl.height}, view); });
    }

    RenderContext context;
    GlTestContext& gl = *context;
    GameWorld world{5};
    FramePainter painter{world.services};
};

// Every frame is drawn with four samples a pixel: straight into a window
// that has them (a browser's canvas), else into a picture of its own
// resolved into the window (the desktop's). Only a start in real time shows
// its first picture before that picture is made, into the window itself;
// the parts readied after it make it.
TEST(WindowSamples, EveryFrameHasFourSamplesButTheFirstPictureOfARealTimeStart) {
    struct Case {
        int windowSamples;
        bool realTime;
        int first; // the samples of the first picture
    };
    for (const Case c :
         {Case{4, false, 4}, Case{0, false, 4}, Case{4, true, 4}, Case{0, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.windowSamples) + (c.realTime ? " real time" : ""));
        RenderContext context{540, 960, c.windowSamples};
        GlTestContext& gl = *context;
        if (!gl.ok)
            GTEST_SKIP() << gl.error;
        if (c.windowSamples > 0 && gl.samples < 2)
            GTEST_SKIP() << "no multisampled window on this GL";
        GameWorld world{5};
        world.RunSteps(1);
        FramePainter painter{world.services};
        if (c.realTime)
            painter.DeferBackdropShaders("");
        const Viewport view{0, 0, gl.width, gl.height};
        RenderContext::Unchecked([&] {
            EXPECT_TRUE(painter.Init());
            painter.Draw(world.scene, {gl.width, gl.height}, view);
            EXPECT_EQ(painter.Samples(), c.first);
            for (int parts = 0; parts < 20 && painter.ReadyNextPainter(); ++parts)
                painter.Draw(world.scene, {gl.width, gl.height}, view);
            EXPECT_EQ(painter.Samples(), 4);
        });
    }
}

// A window of one sample a pixel shows what a multisampled window shows,
// its edges smoothed alike, in play and in the burst's close-up. The two
// may split an edge's samples differently (a window's rows run the other
// way in the driver): a pixel may differ by one sample of four.
TEST(WindowSamples, AWindowOfOneSampleShowsTheFrameOfAMultisampledOne) {
    for (const bool burst : {false, true}) {
        SCOPED_TRACE(burst ? "burst" : "play");
        // The frame in a window of `windowSamples`, and the samples drawn
        // with; `single`: rasterised with one sample a pixel.
        const auto frame = [burst](int windowSamples, int& samples, bool single = false) {
            RenderContext context{540, 960, windowSamples};
            GlTestContext& gl = *context;
            GameWorld world{2};
            if (!gl.ok)
                return Picture{};
            if (burst) {
                world.StartSoloMatch();
                while (world.EventsOf("burst").empty() && world.loop.StepsRun() < 20000)
                    world.RunSteps(10);
                world.RunSeconds(0.4);
            } else {
                world.StartVersusMatch();
                world.RunSeconds(1.0);
            }
            FramePainter painter{world.services};
            return RenderContext::Unchecked([&] {
                painter.Init();
                if (single)
                    glDisable(GL_MULTISAMPLE);
                painter.Draw(world.scene, {gl.width, gl.height}, {0, 0, gl.width, gl.height});
                samples = painter.Samples();
                return Picture::Read(gl);
            });
        };
        int ownSamples = 0, windowSamples = 0, unused = 0;
        const Picture own = frame(0, ownSamples);
        const Picture window = frame(4, windowSamples);
        const Picture single = frame(0, unused, true);
        if (own.rgba.empty() || windowSamples != 4)
            GTEST_SKIP() << "no multisampled window on this GL";
        EXPECT_EQ(ownSamples, 4);
        const auto compare = [&](const Picture& other, int& differ, int& worst) {
            differ = worst = 0;
            for (int y = 0; y < own.height; ++y)
                for (int x = 0; x < own.width; ++x) {
                    const int d = own.At(x, y).Distance(other.At(x, y));
                    worst = std::max(worst, d);
                    differ += d > 1 ? 1 : 0;
                }
        };
        int differ = 0, worst = 0;
        compare(window, differ, worst);
        EXPECT_LT(differ, own.width * own.height / 200);
        EXPECT_LE(worst, 255 / 4 + 2) << "at most one sample of four";
        compare(single, differ, worst);
        EXPECT_GT(differ, 1000) << "the edges are smoothed";
    }
}

// After the first picture the window readies the rest one call a frame:
// the font, then the scene's painters; then there is nothing left.
TEST_F(FirstPicture, ReadiesWhatItDidNotNeedOneACallThenStops) {
    int readied = 0;
    RenderContext::Unchecked([&] {
        while (readied < 10 && painter.ReadyNextPainter())
            ++readied;
    });
    EXPECT_GE(readied, 2);
    EXPECT_LE(readied, 4);
    EXPECT_FALSE(painter.ReadyNextPainter());
}

// In a game in real time the first objects in view wait, left out of the
// frame, while their painters are readied and their shaders a group of
// objects a call; then they show, and the painters' readying goes on as
// before.
TEST_F(FirstPicture, InRealTimeTheFirstObjectsWaitWhileWhatTheyNeedIsReadiedAPartACall) {
    painter.ReadyObjectsOverFrames();
    Draw();
    RenderContext::Unchecked(
        [&] { EXPECT_TRUE(painter.ReadyNextPainter()) << "waits for objects to stand in view"; });
    world.StartVersusMatch();
    Draw();
    const Picture waiting = RenderContext::Unchecked([&] { return Picture::Read(gl); });
    int parts = 0;
    bool shown = false;
    RenderContext::Unchecked([&] {
        while (parts < 20 && !shown && painter.ReadyNextPainter()) {
            ++parts;
            // Drawn after every part, as the window does: the objects stay
            // out until all is ready.
            Draw();
            shown = Picture::Read(gl).rgba != waiting.rgba;
        }
    });
    EXPECT_TRUE(shown);
    EXPECT_GE(parts, 3) << "three groups of objects";
}

// A start in real time takes its first picture from the launch picture
// that came with the game, with no shader of the table's built, the same to
// the byte as the table painted. Once the table's shaders are built the
// table is painted into the window as every frame's first part, whether the
// picture was painted by this GL or by another (when it only stood in).
// Nothing is kept in the data folder. A launch picture for another table is
// not taken.
TEST(LaunchPicture, AFirstStartTakesItsTableFromItOrShowsItUntilPainted) {
    RenderContext context;
    GlTestContext& gl = *context;
    if (!gl.ok)
        GTEST_SKIP() << gl.error;
    TempFolder folder{"launch-picture"};
    const std::string launch = folder.str() + "/launch.bin";
    const Viewport whole{0, 0, gl.width, gl.height};
    // How the game is built: the first picture painted, kept under the key.
    const Picture painted = [&] {
        GameWorld world{5};
        world.RunSteps(1);
        FramePainter painter{world.services};
        return RenderContext::Unchecked([&] {
            EXPECT_TRUE(painter.Init());
            painter.KeepBackdropIn(KeptBackdrop(launch, LaunchPictureKey(), world.services.log));
            painter.Draw(world.scene, {gl.width, gl.height}, whole);
            const Picture picture = Picture::Read(gl);
            while (painter.ReadyNextPainter()) {
            }
            return picture;
        });
    }();
    ASSERT_TRUE(std::filesystem::exists(launch));

    // A first start: its first picture, then one after each part readied,
    // and whether it kept a table in its data folder.
    struct Start {
        std::vector<Picture> pictures;
        bool kept = false;
    };
    const auto start = [&](bool moveCamera) {
        Start out;
        GameWorld world{5};
        TempFolder data{"launch-picture-data"};
        world.services.device.Configure("en", data.str(), world.services.log);
        world.RunSteps(1);
        if (moveCamera) {
            GameObject* camera = world.scene.FindByText("Main Camera");
            camera->SetPosition(camera->Position() + glm::vec3(0.0f, 0.01f, 0.0f));
        }
        FramePainter painter{world.services};
        painter.DeferBackdropShaders(launch);
        RenderContext::Unchecked([&] {
            EXPECT_TRUE(painter.Init());
            painter.Draw(world.scene, {gl.width, gl.height}, whole);
            out.pictures.push_back(Picture::Read(gl));
            for (int parts = 0; parts < 20 && painter.ReadyNextPainter(); ++parts) {
                painter.Draw(world.scene, {gl.width, gl.height}, whole);
                out.pictures.push_back(Picture::Read(gl));
            }
        });
        out.kept = std::filesystem::exists(data / "backdrop.bin");
        return out;
    };
    const Start first = start(false);
    ASSERT_GE(first.pictures.size(), 3u);
    EXPECT_TRUE(first.pictures.front().rgba == painted.rgba) << "the first picture";
    EXPECT_TRUE(first.pictures.back().rgba == painted.rgba);

    // The launch picture itself shows, upright: its bottom half marked.
    // Under another GL's key it is painted over.
    const auto size = std::filesystem::file_size(launch);
    const std::size_t rows = static_cast<std::size_t>(gl.width) * gl.height * 4;
    ASSERT_GT(size, rows);
    std::string bytes(size, '\0');
    std::ifstream(launch, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
    for (std::size_t i = size - rows; i < size - rows / 2; i += 4)
        bytes.replace(i, 4, "\xff\x00\xff\xff", 4);
    const auto write = [&](const std::string& under) {
        std::string marked = bytes;
        const std::string key = LaunchPictureKey();
        const std::size_t at = marked.find(key);
        ASSERT_NE(at, std::string::npos);
        marked.replace(at, key.size(), under);
        std::ofstream(launch, std::ios::binary | std::ios::trunc) << marked;
    };
    const auto magentaAt = [&](const Picture& p, int yFromTop) {
        int n = 0;
        for (int x = 0; x < gl.width; ++x) {
            const Rgb c = p.At(x, yFromTop);
            n += c.r == 255 && c.g == 0 && c.b == 255;
        }
        return n;
    };
    write(LaunchPictureKey());
    const Start taken = start(false);
    EXPECT_EQ(magentaAt(taken.pictures.front(), gl.height - 2), gl.width) << "the bottom row";
    EXPECT_EQ(magentaAt(taken.pictures.front(), 1), 0) << "the top row";
    EXPECT_TRUE(taken.pictures.back().rgba == painted.rgba) << "painted once its shaders are built";
    EXPECT_FALSE(taken.kept);

    std::string otherGl = LaunchPictureKey();
    otherGl.back() = otherGl.back() == '0' ? '1' : '0';
    write(otherGl);
    const Start stoodIn = start(false);
    EXPECT_EQ(magentaAt(stoodIn.pictures.front(), gl.height - 2), gl.width);
    EXPECT_TRUE(stoodIn.pictures.back().rgba == painted.rgba) << "painted over";
    EXPECT_FALSE(stoodIn.kept) << "nothing is kept in the data folder";

    // Another camera's table is painted, not taken from it.
    const Start moved = start(true);
    EXPECT_EQ(magentaAt(moved.pictures.front(), gl.height - 2), 0);
    EXPECT_TRUE(moved.pictures.front().rgba != painted.rgba);

    // A game whose window grows before the shaders are built paints the
    // table at its new size; what was taken at the old one is let go.
    GameWorld world{5};
    world.RunSteps(1);
    FramePainter painter{world.services};
    painter.DeferBackdropShaders(launch);
    RenderContext::Unchecked([&] {
        EXPECT_TRUE(painter.Init());
        painter.Draw(world.scene, {gl.width, gl.height}, whole);
        EXPECT_EQ(magentaAt(Picture::Read(gl), gl.height - 2), gl.width);
        const glm::ivec2 grown{gl.width + 60, gl.height + 40};
        const Viewport all{0, 0, grown.x, grown.y};
        painter.Draw(world.scene, grown, all);
        for (int parts = 0; parts < 20 && painter.ReadyNextPainter(); ++parts)
            painter.Draw(world.scene, grown, all);
    });
    EXPECT_EQ(magentaAt(Picture::Read(gl), gl.height - 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, ObjectsRect,
                         ::testing::Values(Moment{"play", 3, false}, Moment{"burst", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bopple::test
