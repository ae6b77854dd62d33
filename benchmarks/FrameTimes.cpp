// A measuring shim for frametimes.sh, loaded into the game with LD_PRELOAD:
// notes the time of every buffer swap, and writes the times between swaps
// (milliseconds, one a line) to the file BOPPLE_FRAME_TIMES names when the
// program ends. BOPPLE_WINDOW_SIZE ("1080x1920") opens the window at that
// size whatever the desktop.
#include <SDL.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct SwapLog {
    std::vector<Clock::time_point> swaps;
    ~SwapLog() {
        const char* path = std::getenv("BOPPLE_FRAME_TIMES");
        if (!path || swaps.size() < 2)
            return;
        if (FILE* out = std::fopen(path, "w")) {
            for (std::size_t i = 1; i < swaps.size(); ++i)
                std::fprintf(
                    out, "%.3f\n",
                    std::chrono::duration<double, std::milli>(swaps[i] - swaps[i - 1]).count());
            std::fclose(out);
        }
    }
};

SwapLog& Log() {
    static SwapLog log;
    return log;
}

template <typename F> F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

void SDL_GL_SwapWindow(SDL_Window* window) {
    static const auto real = Next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    real(window);
    Log().swaps.push_back(Clock::now());
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    static const auto real =
        Next<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
    if (const char* size = std::getenv("BOPPLE_WINDOW_SIZE"))
        std::sscanf(size, "%dx%d", &w, &h);
    return real(title, x, y, w, h, flags);
}
}
