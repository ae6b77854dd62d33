#pragma once
// The game's window: SDL2, portrait, resizable, with a GL 3.3 core context
// (functions through libepoxy) and vsync where the driver has it. It opens at
// a share of the design size that fits the desktop; F11 (the caller's key)
// turns full screen on and off. SDL's `offscreen` video driver works too: it
// has no desktop to fit, so the window keeps the share of the design asked for;
// but a fall-back to it (SDL finding no display) is refused. SDL's video
// subsystem and the GL driver stay up from the first window to the program's end.
#include <glm/glm.hpp>

#include <string>
#include <vector>

struct SDL_Window;

namespace bopple {

struct WindowConfig {
    std::string title = "Bopple";
    glm::ivec2 designSize{1080, 1920};
    // The share of the design the window opens at, before fitting the desktop.
    float scale = 0.5f;
    bool vsync = true;
    // The samples a pixel asked of the window's own framebuffer, where the
    // driver has them (else none): a browser's canvas has 4, the desktop's
    // window none (see FrameTarget.h).
#ifdef __EMSCRIPTEN__
    int samples = 4;
#else
    int samples = 0;
#endif
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current. False when SDL or GL
    // cannot give what the game needs; Error() then says which and why, in
    // one line.
    bool Open(const WindowConfig& config = {});
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    const std::string& Error() const { return error_; }

    // The window's size in its own coordinates (what mouse events use).
    glm::ivec2 Size() const;
    // The size of the GL surface in pixels (larger on a high-density display).
    glm::ivec2 DrawableSize() const;

    bool IsFullScreen() const;
    void SetFullScreen(bool on);
    void ToggleFullScreen() { SetFullScreen(!IsFullScreen()); }

    // Whether swaps wait for the display: without it the caller paces frames.
    bool VsyncOn() const { return vsync_; }
    // The samples a pixel of the window's framebuffer has (1 where the
    // driver gave no multisampled one).
    int Samples() const { return samples_; }
    // The video driver in use ("x11", "wayland", "offscreen", ...).
    const std::string& Driver() const { return driver_; }

    void SwapBuffers();
    // Waits until what has been drawn is in the back buffer.
    void FinishDrawing();
    // The back buffer (what has been drawn since the last swap) as RGBA rows
    // from the top, DrawableSize() pixels; a multisampled one is resolved by
    // the read itself, as GL does for a window's framebuffer.
    std::vector<unsigned char> ReadBackBuffer() const;

    SDL_Window* Handle() const { return window_; }

private:
    bool Fail(std::string what);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    int samples_ = 1;
    std::string driver_;
    std::string error_;
};

// The largest size of `wanted`'s shape that fits `usable`, never larger than
// `wanted`; at least 1 x 1.
glm::ivec2 FitWindowSize(glm::ivec2 wanted, glm::ivec2 usable);

} // namespace bopple
