// The baseline the start-up is held to: the least a program on our stack does
// before its first picture (a window with a GL 3.3 core context, an OpenAL
// device, one Japanese text through SDL2_ttf, a clear and a read-back).
// `bare_start` does a little more; startup.sh measures the game against both.
#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <epoxy/gl.h>
#include <vector>
int main() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* w = SDL_CreateWindow("t", 0, 0, 540, 960, SDL_WINDOW_OPENGL);
    [[maybe_unused]] SDL_GLContext c = SDL_GL_CreateContext(w);
    ALCdevice* d = alcOpenDevice(nullptr);
    ALCcontext* ac = d ? alcCreateContext(d, nullptr) : nullptr;
    if (ac)
        alcMakeContextCurrent(ac);
    TTF_Init();
    TTF_Font* f = TTF_OpenFont("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf", 48);
    SDL_Color col{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, "ボップル BOPPLE", col);
    glClearColor(0.2f, 0.5f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(w);
    std::vector<unsigned char> px(540 * 960 * 4);
    glReadPixels(0, 0, 540, 960, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    printf("%d %d\n", px[0], s ? s->w : 0);
    return 0;
}
