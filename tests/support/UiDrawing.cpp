/*
 * Renders a scene's UI in an offscreen GL context and reads it back as a picture that tests probe
 * by pixel or by canvas position. Without a context the constructor stops early and leaves a skip
 * reason; canvas and renderer are then still null, so check that before drawing. Each draw clears,
 * renders and copies the pixels out, so a returned picture no longer depends on GL.
 */
#include "support/UiDrawing.h"

#include "platform/log/Log.h"
#include "platform/render/Png.h"
#include "platform/ui/Canvas.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bopple::test {

std::string Describe(const Rgba& c) {
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) +
           ", " + std::to_string(c[3]) + ")";
}

bool WriteTestPng(const std::string& path, int width, int height,
                  const std::vector<unsigned char>& rgba) {
    return WritePng(path, width, height, rgba);
}

// Coordinates outside the picture give the nearest edge pixel; the picture must not be empty.
Rgba Picture::At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Canvas y grows upwards and rows downwards, hence the subtraction. At 540 x 960 with the default
// design size, canvas (270, 480) is pixel (405, 240).
Rgba Picture::AtCanvas(glm::vec2 canvas) const {
    const float x = (canvas.x / design.x + 0.5f) * width;
    const float y = (0.5f - canvas.y / design.y) * height;
    return At(static_cast<int>(x), static_cast<int>(y));
}

int Picture::CountDifferent(glm::vec2 low, glm::vec2 high, const Rgba& background,
                            int tolerance) const {
    const int x0 = static_cast<int>((low.x / design.x + 0.5f) * width);
    const int x1 = static_cast<int>((high.x / design.x + 0.5f) * width);
    // The box's top edge, high.y, gives the first row. The last row and column are left out:
    // (-270, -480) to (270, 480) covers columns 135 to 404 and rows 240 to 719. Alpha is not
    // compared.
    const int y0 = static_cast<int>((0.5f - high.y / design.y) * height);
    const int y1 = static_cast<int>((0.5f - low.y / design.y) * height);
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Near(At(x, y), background, tolerance))
                ++count;
    return count;
}

namespace {

int PinGlLibrary(dl_phdr_info* info, std::size_t, void*) {
    const char* name = info->dlpi_name;
    // The main program is listed with an empty name. Returning 0 keeps the walk going; any other
    // value would end it.
    if (!name || !*name)
        return 0;
    for (const char* part : {"_dri.so", "libgallium", "libLLVM", "libEGL", "libGL", "libglapi"})
        if (std::strstr(name, part)) {
            // Only takes a library that is loaded already, and keeps it.
            dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            break;
        }
    return 0;
}

} // namespace

// Mesa's driver keeps some memory in its own globals; when the context goes
// the driver is unloaded and the leak checker, no longer seeing those
// globals, reports the memory lost. Kept loaded to the end, it is not.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(PinGlLibrary, nullptr);
}

UiDrawing::UiDrawing(const std::vector<std::string>& fontFiles) {
    if (!gl.ok) {
        skip = "no GL 3.3 context: " + gl.error;
        return;
    }
    // Needs the context made first, since only libraries already loaded are pinned.
    KeepGlDriverLoaded();
    canvas = &scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    renderer = std::make_unique<UiRenderer>(services);
    if (!renderer->Ready(fontFiles)) {
        const std::vector<std::string>& lines = services.log.Recent();
        startError = lines.empty() ? "the UI renderer could not start" : lines.back();
    }
}

UiDrawing::~UiDrawing() {
    // GL objects go while the context is still there.
    renderer.reset();
}

Picture UiDrawing::Draw() {
    return Draw(scene);
}

Picture UiDrawing::Draw(Scene& target, const glm::mat4& worldViewProjection) {
    glViewport(0, 0, gl.width, gl.height);
    glClearColor(kBackground.x, kBackground.y, kBackground.z, kBackground.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer->Draw(target, viewport, worldViewProjection);
    glFinish();
    Picture picture;
    picture.width = gl.width;
    picture.height = gl.height;
    picture.rgba = gl.ReadPixels();
    return picture;
}

} // namespace bopple::test
