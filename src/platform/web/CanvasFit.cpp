/*
 * Reads the canvas element's page size, converts it with the device pixel ratio to a backing size,
 * and resizes the element's pixel store to match. If the page size cannot be read, the store is
 * left as it is.
 */
#include "platform/web/CanvasFit.h"

#include "platform/window/BackingSize.h"

#include <emscripten/html5.h>

#include <cmath>

namespace bopple {

namespace {

constexpr const char* kCanvas = "#canvas";

} // namespace

void FitCanvasToPage() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return;
    const glm::ivec2 wanted =
        BackingSize({cssWidth, cssHeight}, emscripten_get_device_pixel_ratio());
    // Setting a canvas's size clears its contents even when the size is unchanged, so equal sizes
    // are skipped.
    if (wanted != CanvasPixels())
        emscripten_set_canvas_element_size(kCanvas, wanted.x, wanted.y);
}

glm::ivec2 CanvasPixels() {
    glm::ivec2 size(0);
    emscripten_get_canvas_element_size(kCanvas, &size.x, &size.y);
    return size;
}

glm::ivec2 CanvasCssSize() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

} // namespace bopple
