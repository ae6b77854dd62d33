// The game's launch picture: its first picture (the title's table, before
// anything stands on it) at the size its window first opens at, painted by
// the game's own renderer and kept as the game keeps a painted table (see
// platform/render/LaunchPicture.h). A first start shows it while its
// shaders are compiled.
//
//   bopple_launch_picture OUT   writes the picture to the file OUT
//
// It draws in a hidden window on SDL's offscreen driver, so it runs on a
// build machine without a display (Mesa's software renderer is enough).
#include "app/FramePainter.h"
#include "app/GameSession.h"
#include "app/MatchRun.h"
#include "app/ScreenFit.h"
#include "platform/app/CommandLine.h"
#include "platform/log/Log.h"
#include "platform/render/KeptBackdrop.h"
#include "platform/render/LaunchPicture.h"
#include "platform/time/FrameLoop.h"
#include "platform/window/Window.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace bopple {
namespace {

int Paint(const std::string& out) {
    Window window;
    if (!window.Open()) {
        std::fprintf(stderr, "bopple_launch_picture: %s\n", window.Error().c_str());
        return 1;
    }
    // The game as a first start finds it, with a data folder of its own
    // (the program binaries it compiles are of no use afterwards).
    std::string data = (std::filesystem::temp_directory_path() / "bopple-launch-XXXXXX").string();
    if (!mkdtemp(data.data())) {
        std::fprintf(stderr, "bopple_launch_picture: cannot make a folder in %s\n",
                     std::filesystem::temp_directory_path().c_str());
        return 1;
    }
    std::error_code failed;
    Options options;
    options.headless = true; // no sound device
    options.mute = true;
    options.dataFolder = data;
    int status = 0;
    {
        GameSession session(options, {});
        const glm::ivec2 drawable = window.DrawableSize();
        std::string error;
        FramePainter painter(session.services);
        if (!session.Start(drawable, error)) {
            std::fprintf(stderr, "bopple_launch_picture: %s\n", error.c_str());
            status = 1;
        } else if (!painter.Init() || !painter.SceneOk()) {
            std::fprintf(stderr, "bopple_launch_picture: the scene renderer cannot draw\n");
            status = 1;
        } else {
            std::filesystem::remove(out, failed); // painted afresh, never taken
            painter.KeepBackdropIn(KeptBackdrop(out, LaunchPictureKey(), session.services.log));
            Scene& scene = session.run->scene;
            FitScreen(scene, drawable);
            const Viewport viewport = CameraViewport(scene, drawable);
            session.run->loop.hooks.draw = [&] {
                painter.Draw(scene, drawable, viewport);
            };
            session.run->loop.RunHeadlessFrame(1);
            while (painter.ReadyNextPainter()) {
            }
            if (!std::filesystem::exists(out)) {
                std::fprintf(stderr, "bopple_launch_picture: %s was not written\n", out.c_str());
                status = 1;
            }
        }
    }
    std::filesystem::remove_all(data, failed);
    window.Close();
    return status;
}

} // namespace
} // namespace bopple

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bopple_launch_picture OUT\n");
        return 2;
    }
    return bopple::Paint(argv[1]);
}
