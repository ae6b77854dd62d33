#pragma once
// The screen the game draws on: its size in pixels, the resolution asked for
// and the frame rate aimed at. Headless it is the design size.
namespace bopple {

struct Screen {
    int width = 1080;
    int height = 1920;
    int targetFrameRate = -1;
    // What the game last asked for with SetResolution.
    int requestedWidth = 0;
    int requestedHeight = 0;
    bool requestedFullScreen = false;
    int requestedRefreshRate = 0;
    // Until this game time the window shows the last frame drawn, held (a
    // hit's freeze); the game itself runs on.
    double holdFrameUntil = -1.0;

    void SetResolution(int w, int h, bool fullScreen, int refreshRate) {
        requestedWidth = w;
        requestedHeight = h;
        requestedFullScreen = fullScreen;
        requestedRefreshRate = refreshRate;
    }
};

} // namespace bopple
