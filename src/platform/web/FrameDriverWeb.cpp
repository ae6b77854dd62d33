// The browser's animation frames drive the game (see FrameDriver.h). Before
// each frame the canvas's backing store follows the page (CanvasFit.h).
#include "platform/app/FrameDriver.h"
#include "platform/web/CanvasFit.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace bopple {

namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void RunOneFrame(void* data) {
    Frames& frames = *static_cast<Frames*>(data);
    FitCanvasToPage();
    if (frames.frame())
        return;
    emscripten_cancel_main_loop();
    const int status = frames.finish();
    std::fflush(stdout);
    std::fflush(stderr);
    emscripten_force_exit(status);
}

} // namespace

bool ProgramCanQuit() {
    return false;
}

bool HostPacesFrames() {
    return true;
}

int DriveFrames(std::function<bool()> frame, std::function<int()> finish) {
    // Kept for as long as the page runs: the frames never hand back.
    static Frames frames;
    frames = {std::move(frame), std::move(finish)};
    FitCanvasToPage();
    emscripten_set_main_loop_arg(RunOneFrame, &frames, 0, true);
    return 0; // not reached: the browser's frames take over
}

} // namespace bopple
