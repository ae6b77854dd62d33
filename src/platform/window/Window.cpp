#include "platform/window/Window.h"

#include "platform/render/Gl.h"
#include "platform/render/WindowFramebuffer.h"
#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "platform/web/CanvasFit.h"
#endif

#include <algorithm>
#include <cmath>

namespace bopple {

namespace {

#ifdef __EMSCRIPTEN__
// WebGL 2.
constexpr int kGlMajor = 3;
constexpr int kGlMinor = 0;
constexpr const char* kGlName = "OpenGL ES 3.0 (WebGL 2)";
#else
constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;
constexpr const char* kGlName = "OpenGL 3.3 core";
#endif
// Room left for the title bar and frame, which the usable bounds do not count.
constexpr int kDecorationAllowance = 40;

// Where the window may go: the usable bounds of the first display, or none
// (a zero size) where the driver has no desktop.
glm::ivec2 UsableDesktop(const std::string& driver) {
    if (driver == "offscreen" || driver == "dummy")
        return {0, 0};
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        return {0, 0};
    return {bounds.w, std::max(1, bounds.h - kDecorationAllowance)};
}

// Whether the driver was asked for by name (SDL_VIDEODRIVER or the hint).
bool DriverAskedFor(const std::string& driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return hint && driver == hint;
}

// SDL's video subsystem starts with the first window and stays up until the
// program ends, and so does the GL driver under it (a load of the GL library
// of our own keeps it in when windows close): GL drivers keep state of their
// own that unloading them midway strands.
bool StartVideo(std::string& error) {
    static bool ready = false;
    if (ready && SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL: cannot start the video subsystem: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        const char* driver = SDL_GetCurrentVideoDriver();
        error = std::string("GL: cannot load the OpenGL library on the \"") +
                (driver ? driver : "") + "\" video driver: " + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    ready = true;
    return true;
}

} // namespace

glm::ivec2 FitWindowSize(glm::ivec2 wanted, glm::ivec2 usable) {
    wanted = glm::max(wanted, glm::ivec2(1));
    if (usable.x <= 0 || usable.y <= 0)
        return wanted;
    const double scale = std::min(
        {1.0, static_cast<double>(usable.x) / wanted.x, static_cast<double>(usable.y) / wanted.y});
    return glm::max(glm::ivec2(static_cast<int>(std::floor(wanted.x * scale)),
                               static_cast<int>(std::floor(wanted.y * scale))),
                    glm::ivec2(1));
}

Window::~Window() {
    Close();
}

bool Window::Fail(std::string what) {
    error_ = std::move(what);
    Close();
    return false;
}

bool Window::Open(const WindowConfig& config) {
    Close();
    error_.clear();
    std::string why;
    if (!StartVideo(why))
        return Fail(why);
    const char* driver = SDL_GetCurrentVideoDriver();
    driver_ = driver ? driver : "";
    // SDL falls back to a driver without a screen when it finds no display;
    // a window nobody can see is only wanted when asked for.
    if ((driver_ == "offscreen" || driver_ == "dummy") && !DriverAskedFor(driver_))
        return Fail("SDL: no display to open a window on (no X11 or Wayland found); "
                    "set SDL_VIDEODRIVER=offscreen to run without one, or use --headless");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // An opaque canvas.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    const glm::ivec2 wanted(static_cast<int>(std::lround(config.designSize.x * config.scale)),
                            static_cast<int>(std::lround(config.designSize.y * config.scale)));
    const glm::ivec2 size = FitWindowSize(wanted, UsableDesktop(driver_));
    // In a browser the frame is drawn in one pass straight into the
    // canvas' own multisampled framebuffer (its antialias, resolved on a
    // phone's GPU tile by tile); where the driver has none, with one sample
    // a pixel.
    const int tries[] = {config.samples, 0};
    for (const int samples : tries) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window_ = SDL_CreateWindow(
            config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_)
            context_ = SDL_GL_CreateContext(window_);
        if (context_)
            break;
        if (samples == 0)
            break;
        if (window_)
            SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_)
        return Fail(std::string("SDL: cannot open a ") + std::to_string(size.x) + "x" +
                    std::to_string(size.y) + " window with OpenGL on the \"" + driver_ +
                    "\" video driver: " + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 90, 160);
    if (!context_)
        return Fail(std::string("GL: cannot make an ") + kGlName + " context: " + SDL_GetError());
    if (SDL_GL_MakeCurrent(window_, context_) != 0)
        return Fail(std::string("GL: cannot make the context current: ") + SDL_GetError());
    samples_ = 1;
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_) != 0 || samples_ < 1)
        samples_ = 1;
#ifndef __EMSCRIPTEN__
    const int version = epoxy_gl_version();
    if (version < kGlMajor * 10 + kGlMinor)
        return Fail("GL: the context is OpenGL " + std::to_string(version / 10) + "." +
                    std::to_string(version % 10) + "; the game needs 3.3 core");
#endif

#ifdef __EMSCRIPTEN__
    // The browser shows a frame when the animation frame that drew it ends.
    vsync_ = true;
#else
    // Adaptive vsync where there is one, plain vsync otherwise, else none.
    vsync_ = false;
    if (config.vsync)
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_)
        SDL_GL_SetSwapInterval(0);
#endif
    return true;
}

void Window::Close() {
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    vsync_ = false;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size(0);
    if (window_)
        SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size(0);
#ifdef __EMSCRIPTEN__
    // The canvas's backing store, which follows the page (CanvasFit.h).
    if (window_)
        size = CanvasPixels();
#else
    if (window_)
        SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
#endif
    return size;
}

bool Window::IsFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullScreen(bool on) {
    if (window_)
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SwapBuffers() {
    if (window_)
        SDL_GL_SwapWindow(window_);
}

void Window::FinishDrawing() {
    if (window_)
        glFinish();
}

std::vector<unsigned char> Window::ReadBackBuffer() const {
    const glm::ivec2 size = DrawableSize();
    if (!window_ || size.x <= 0 || size.y <= 0)
        return {};
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    const std::vector<unsigned char> bottomUp = ReadWindowPixels(size.x, size.y);
    // GL's rows run from the bottom; pictures run from the top.
    std::vector<unsigned char> rgba(bottomUp.size());
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&bottomUp[static_cast<std::size_t>(size.y - 1 - y) * row], row,
                    &rgba[static_cast<std::size_t>(y) * row]);
    return rgba;
}

} // namespace bopple
