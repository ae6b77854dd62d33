// The yardstick for the game's start-up: a bare program on the same
// libraries that opens an SDL2 window with a GL 3.3 core context, opens an
// OpenAL device, draws one Japanese text, clears, reads the picture back and
// quits. The game's `bopple --steps 1` is measured against it.
#include <AL/alc.h>
#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Asks fontconfig for its best sans-serif match for Japanese and returns that font's file path.
// The path stays empty when nothing matches or the match names no file.
std::string JapaneseFont() {
    FcInit();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    // Both substitutions have to run before the match: they put the configuration's rules and the
    // defaults into the pattern, and fontconfig's matcher expects them there.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    // The string fetched here belongs to the match, so it is copied into path before the match is
    // destroyed below.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

} // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
        return 1;
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_OPENGL);
    if (!window)
        return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return 1;

    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* sound = device ? alcCreateContext(device, nullptr) : nullptr;

    TTF_Font* font = TTF_OpenFont(JapaneseFont().c_str(), 48);
    // Each stage passes a null on: no font gives no text, no text gives no converted surface, and
    // the upload is skipped while the rest of the frame still runs.
    SDL_Surface* text =
        font ? TTF_RenderUTF8_Blended(font, "ボップル", SDL_Color{255, 255, 255, 255}) : nullptr;
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A bytes, the layout the
    // GL_RGBA upload below reads.
    SDL_Surface* rgba =
        text ? SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;

    // Corners run from -1 to 1 and are halved, so the quad fills the middle of the window: x 135
    // to 405 of 540, y 240 to 720 of 960.
    const char* vs = "#version 330 core\nlayout(location=0) in vec2 p; out vec2 uv;"
                     "void main(){ uv = p * 0.5 + 0.5; gl_Position = vec4(p * 0.5, 0.0, 1.0); }";
    // The surface's first row is its top, but GL puts the first uploaded row at v = 0, the bottom,
    // so v is flipped.
    const char* fs = "#version 330 core\nin vec2 uv; uniform sampler2D t; out vec4 c;"
                     "void main(){ c = texture(t, vec2(uv.x, 1.0 - uv.y)); }";
    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, vs));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(program);
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint vao, vbo, texture;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded; with the default minifying filter, which wants mipmaps, the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    if (rgba)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba->pixels);

    glViewport(0, 0, 540, 960);
    glClearColor(0.1f, 0.1f, 0.15f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    std::vector<unsigned char> pixels(540 * 960 * 4);
    // Read before the swap, because the back buffer's content is undefined after it.
    glReadPixels(0, 0, 540, 960, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_GL_SwapWindow(window);

    if (rgba)
        SDL_FreeSurface(rgba);
    if (text)
        SDL_FreeSurface(text);
    if (font)
        TTF_CloseFont(font);
    // The context goes before its device, since OpenAL refuses to close a device that still has
    // contexts.
    if (sound)
        alcDestroyContext(sound);
    if (device)
        alcCloseDevice(device);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    // Red of the pixel at row 480, column 270, the window's middle: byte 1,036,800 + 1,080 =
    // 1,037,880.
    std::printf("%d\n", pixels[540 * 480 * 4 + 270 * 4]);
    return 0;
}
