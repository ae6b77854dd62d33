// The browser's animation frames drive the game (see FrameDriver.h), 60 game
// frames a second on a display of any rate (FrameSkipper.h). Before each
// frame the canvas's backing store follows the page (CanvasFit.h). The page
// says when the game is out of sight (`bopple_hold`): no frame runs then.
#include "platform/app/FrameDriver.h"
#include "platform/time/FrameSkipper.h"
#include "platform/web/CanvasFit.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace bopple {

namespace {

// What the page reports as the reason of a hold (boot.js): bits.
constexpr int kHidden = 1;
constexpr int kLandscape = 2;

struct Frames {
    std::function<bool()> frame;
    std::function<int()> finish;
    HoldFunction hold;
    FrameSkipper skipper{1.0 / 60.0};
    // The page's reasons to hold, and whether the game has been told of them.
    int reasons = 0;
    bool toldHeld = false;
};

// The frames the browser calls, kept for as long as the page runs: the
// browser's callbacks (the animation frames, the page's `bopple_hold`) reach
// them here.
Frames& PageFrames() {
    static Frames frames;
    return frames;
}

void TellHold(Frames& frames) {
    const bool held = frames.reasons != 0;
    if (held == frames.toldHeld || !frames.hold)
        return;
    frames.toldHeld = held;
    frames.hold(held, frames.reasons & kHidden ? "hidden" : "landscape");
    if (!held)
        frames.skipper.Restart();
}

void RunOneFrame(void* data) {
    Frames& frames = *static_cast<Frames*>(data);
    TellHold(frames);
    if (frames.toldHeld)
        return;
    if (!frames.skipper.Due(emscripten_get_now() / 1000.0))
        return;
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

int DriveFrames(std::function<bool()> frame, std::function<int()> finish, HoldFunction hold) {
    Frames& frames = PageFrames();
    frames.frame = std::move(frame);
    frames.finish = std::move(finish);
    frames.hold = std::move(hold);
    FitCanvasToPage();
    emscripten_set_main_loop_arg(RunOneFrame, &frames, 0, true);
    return 0; // not reached: the browser's frames take over
}

} // namespace bopple

// The page's reasons to hold the game (bits: 1 the page is hidden, 2 a
// phone is held landscape); 0 lets it go on. Told at once, so that the
// sound stops with the page, before the browser stops calling frames.
extern "C" EMSCRIPTEN_KEEPALIVE void bopple_hold(int reasons) {
    bopple::Frames& frames = bopple::PageFrames();
    frames.reasons = reasons & (bopple::kHidden | bopple::kLandscape);
    bopple::TellHold(frames);
}
