// The game's icon: the bald head, face on, drawn by the game's own scene
// renderer on a transparent background, once large, then averaged down to
// each size asked for (so that small icons are smooth, not aliased).
//
//   bopple_icon OUT NAME SIZE...   writes OUT/SIZE/NAME.png for each SIZE
//
// A size written maskable:SIZE is the "maskable" icon of a web app: the head
// smaller, on an opaque disc of the page's orange that fills the square, so
// that a phone may cut it to a circle or a rounded square (its safe zone, a
// circle of four fifths of the side, holds the whole head); written to
// OUT/maskable-SIZE/NAME.png.
//
// It draws in a hidden window on SDL's offscreen driver, so it runs on a
// build machine without a display (Mesa's software renderer is enough).
#include "content/GameMeshes.h"
#include "content/Head.h"
#include "content/Looks.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Png.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/window/Window.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace bopple {
namespace {

// Drawn at this size, then averaged down: 512 px gets 3 x 3 samples a pixel,
// and the web app's 192 px eight by eight.
constexpr int kDrawnSize = 1536;
// A maskable icon's head, as a share of its side.
constexpr int kMaskableHeadQuarters = 3;
// The orange of the page's buttons, behind a maskable icon's head.
constexpr std::uint8_t kMaskableBackground[3] = {0xff, 0x8a, 0x1e};

struct Picture {
    int size = 0;
    std::vector<std::uint8_t> rgba; // rows from the top
};

// The head alone before a camera close in front of its face, lit as in the
// game, the background see-through.
bool DrawHead(Picture& out, std::string& error) {
    Services services;
    Scene scene(services);
    scene.Instantiate(HeadPrefab());
    GameObject& eye = scene.CreateObject("Icon Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 24.0f;
    camera.background = {0.0f, 0.0f, 0.0f, 0.0f};
    eye.SetPosition({0.0f, 0.02f, 2.35f});
    eye.SetEuler({0.0f, 180.0f, 0.0f}); // looking back along the face's forward

    SceneRenderer renderer(services);
    if (!renderer.Ready(BuildGameMeshes(), GameLooks())) {
        error = "the scene renderer cannot start (see the warning above)";
        return false;
    }
    GLuint colour = 0, depth = 0, framebuffer = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kDrawnSize, kDrawnSize);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kDrawnSize, kDrawnSize);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        Viewport viewport;
        viewport.width = viewport.height = kDrawnSize;
        renderer.Draw(scene, eye, viewport);
        glFinish();
        out.size = kDrawnSize;
        out.rgba.assign(static_cast<std::size_t>(kDrawnSize) * kDrawnSize * 4, 0);
        std::vector<std::uint8_t> rows(out.rgba.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kDrawnSize, kDrawnSize, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        const std::size_t stride = static_cast<std::size_t>(kDrawnSize) * 4;
        for (int y = 0; y < kDrawnSize; ++y) // GL's rows go up; a PNG's go down
            std::copy_n(rows.data() + static_cast<std::size_t>(kDrawnSize - 1 - y) * stride, stride,
                        out.rgba.data() + static_cast<std::size_t>(y) * stride);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &colour);
    if (!complete)
        error = "GL gives no " + std::to_string(kDrawnSize) + " px RGBA framebuffer";
    return complete;
}

// The average of each square of pixels, weighted by their cover (alpha), so
// that the see-through background does not darken the edges.
Picture Shrink(const Picture& big, int size) {
    const int factor = big.size / size;
    Picture small{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const std::uint8_t* p =
                        &big.rgba[(static_cast<std::size_t>(y * factor + dy) * big.size +
                                   static_cast<std::size_t>(x * factor + dx)) *
                                  4];
                    const double alpha = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c] * alpha;
                    sum[3] += alpha;
                }
            std::uint8_t* q = &small.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c)
                q[c] = sum[3] > 0 ? static_cast<std::uint8_t>(sum[c] / sum[3] + 0.5) : 0;
            q[3] = static_cast<std::uint8_t>(sum[3] * 255.0 / (factor * factor) + 0.5);
        }
    return small;
}

// The head at three quarters of `size`, in the middle of an opaque square of
// the background colour.
Picture Maskable(const Picture& big, int size) {
    const int headSize = size * kMaskableHeadQuarters / 4;
    const Picture head = Shrink(big, headSize);
    Picture out{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const int offset = (size - headSize) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            double alpha = 0.0;
            const std::uint8_t* p = nullptr;
            if (x >= offset && y >= offset && x < offset + headSize && y < offset + headSize) {
                p = &head.rgba[(static_cast<std::size_t>(y - offset) * headSize + (x - offset)) *
                               4];
                alpha = p[3] / 255.0;
            }
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>((p ? p[c] : 0) * alpha +
                                                 kMaskableBackground[c] * (1.0 - alpha) + 0.5);
            q[3] = 255;
        }
    return out;
}

int Run(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bopple_icon OUT NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    struct Wanted {
        int size = 0;
        bool maskable = false;
    };
    std::vector<Wanted> sizes;
    for (int i = 3; i < argc; ++i) {
        std::string text = argv[i];
        const std::string maskablePrefix = "maskable:";
        const bool maskable = text.rfind(maskablePrefix, 0) == 0;
        if (maskable)
            text.erase(0, maskablePrefix.size());
        int size = 0;
        const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), size);
        const int drawn = maskable ? size * kMaskableHeadQuarters / 4 : size;
        if (err != std::errc() || end != text.data() + text.size() || size <= 0 || drawn <= 0 ||
            (maskable && size % 4 != 0) || kDrawnSize % drawn != 0) {
            std::fprintf(stderr, "bopple_icon: %s is not a size that divides %d\n", argv[i],
                         kDrawnSize);
            return 2;
        }
        sizes.push_back({size, maskable});
    }

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    Window window;
    WindowConfig config;
    config.title = "Bopple icon";
    config.designSize = {64, 64};
    config.scale = 1.0f;
    config.vsync = false;
    if (!window.Open(config)) {
        std::fprintf(stderr, "bopple_icon: %s\n", window.Error().c_str());
        return 1;
    }
    Picture head;
    std::string error;
    if (!DrawHead(head, error)) {
        std::fprintf(stderr, "bopple_icon: %s\n", error.c_str());
        return 1;
    }
    window.Close();
    for (const Wanted& wanted : sizes) {
        const int size = wanted.size;
        const Picture icon = wanted.maskable ? Maskable(head, size) : Shrink(head, size);
        const std::filesystem::path folder =
            out / ((wanted.maskable ? "maskable-" : "") + std::to_string(size));
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string file = (folder / (name + ".png")).string();
        if (!WritePng(file, size, size, icon.rgba.data(), &error)) {
            std::fprintf(stderr, "bopple_icon: %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace
} // namespace bopple

int main(int argc, char** argv) {
    return bopple::Run(argc, argv);
}
