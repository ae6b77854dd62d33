#pragma once
// A GL 3.3 core context on SDL's offscreen driver (Mesa's software renderer),
// for drawing tests. `ok` is false, with the reason, where none can be had.
// With `samples`, its framebuffer is multisampled as the game's window is
// (`samples` reads back how many it got: 0 for none).
#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/render/WindowFramebuffer.h"

#include <string>
#include <vector>

namespace bopple::test {

struct GlTestContext {
    GlTestContext(int width = 540, int height = 960, int samples = 0)
        : width(width), height(height), samples(samples) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window =
            SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            error = SDL_GetError();
            return;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            error = SDL_GetError();
            return;
        }
        GLint got = 0;
        glGetIntegerv(GL_SAMPLES, &got);
        this->samples = got;
        ok = true;
    }
    ~GlTestContext() {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // RGBA rows from the top.
    std::vector<unsigned char> ReadPixels() const {
        const std::vector<unsigned char> rgba = ReadWindowPixels(width, height);
        std::vector<unsigned char> flipped(rgba.size());
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y)
            std::copy_n(&rgba[static_cast<std::size_t>(height - 1 - y) * row], row,
                        &flipped[static_cast<std::size_t>(y) * row]);
        return flipped;
    }

    int width, height;
    int samples;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool ok = false;
    std::string error;
};

} // namespace bopple::test
