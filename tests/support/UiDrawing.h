#pragma once
// Shared by the UI drawing tests: an offscreen GL context with a UI renderer,
// pixel reading by canvas position, and PNG writing.
#include <algorithm> // before GlTestContext.h, which uses std::copy_n

#include "platform/render/Viewport.h"
#include "platform/render/ui/UiRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "support/GlTestContext.h"
#include "support/KeptFolder.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bopple::test {

using Rgba = std::array<int, 4>;

// Colours as 0..255 bytes.
inline Rgba Bytes(glm::vec4 c) {
    return {static_cast<int>(c.x * 255.0f + 0.5f), static_cast<int>(c.y * 255.0f + 0.5f),
            static_cast<int>(c.z * 255.0f + 0.5f), static_cast<int>(c.w * 255.0f + 0.5f)};
}

inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 6) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)]) > tolerance)
            return false;
    return true;
}

std::string Describe(const Rgba& c);

// Writes RGBA rows from the top as a PNG; false if it cannot.
bool WriteTestPng(const std::string& path, int width, int height,
                  const std::vector<unsigned char>& rgba);

// Keeps the loaded GL driver libraries loaded until the process ends (see
// UiDrawing.cpp: the leak checker's view of Mesa).
void KeepGlDriverLoaded();

// A picture read back from the context, looked up by canvas position.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba; // rows from the top
    glm::vec2 design{1080.0f, 1920.0f};

    Rgba At(int x, int y) const;
    // The pixel under a canvas position (units from the centre, +y up).
    Rgba AtCanvas(glm::vec2 canvas) const;
    // How many pixels of a canvas-space box differ from `background`.
    int CountDifferent(glm::vec2 low, glm::vec2 high, const Rgba& background,
                       int tolerance = 12) const;
};

// A GL context of 540 x 960, a UI renderer on it and a scene with a canvas.
struct UiDrawing {
    static constexpr glm::vec4 kBackground{0.20f, 0.22f, 0.30f, 1.0f};

    // The renderer looks for fonts as the game does; `fontFiles` are the
    // files it tries when fontconfig has none.
    explicit UiDrawing(const std::vector<std::string>& fontFiles = WellKnownFontFiles());
    ~UiDrawing();

    // Empty when drawing can be tested; otherwise why not (for GTEST_SKIP).
    std::string SkipReason() const { return skip; }
    // Empty when the renderer started; otherwise the warning it gave. With a
    // context, a renderer that cannot start is a fault, not a skip.
    std::string StartError() const { return startError; }

    // Clears to the background, draws the scene's UI and reads it back.
    Picture Draw();
    Picture Draw(Scene& scene, const glm::mat4& worldViewProjection = glm::mat4(1.0f));

    Viewport viewport{0, 0, 540, 960};
    GlTestContext gl{540, 960};
    Services services;
    Scene scene{services};
    GameObject* canvas = nullptr;
    std::unique_ptr<UiRenderer> renderer;
    std::string skip;
    std::string startError;
};

} // namespace bopple::test
