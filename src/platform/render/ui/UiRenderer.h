#pragma once
// Draws the UI canvas over the scene (images, texts, the pressed look of
// buttons) and the texts that stand in the world (the warning labels).
#include "platform/render/Viewport.h"
#include "platform/render/text/FontFinder.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace bopple {

class ProgramBinaryCache;

class Scene;
struct Services;

class UiRenderer {
public:
    explicit UiRenderer(Services& services);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Compiles the shaders; needs a current GL 3.3 core context. False (with
    // a warning) when it cannot draw. The font, one with Japanese glyphs
    // (fontconfig's choice, else the first of `fontFiles` there), is found
    // when a text is first drawn or OpenFonts is called. Without any font it
    // still draws everything but the texts, and says so once.
    // The shaders' linked binaries are kept in `programs`, if given.
    bool Ready(const std::vector<std::string>& fontFiles = WellKnownFontFiles(),
               const ProgramBinaryCache* programs = nullptr);
    // Finds and opens the font now; false when that was done already.
    bool OpenFonts();
    // From now on (or once the fonts are open) the big texts, the captions
    // that zoom in, are rasterised on a worker thread, so that their first
    // frame does not wait for them: until one is made, the same text at
    // another size stands in, or it is not drawn. For a game in real time;
    // pictures that must come out the same every run keep them in the frame.
    void RasteriseBigTextsAside();

    // Draws the world-space texts with `worldViewProjection`, then the canvas
    // over the viewport. Draws only what is active. Leaves blending on
    // (premultiplied alpha) and depth testing off.
    void Draw(Scene& scene, const Viewport& viewport, const glm::mat4& worldViewProjection);

    // Whether an opaque rectangle of the canvas (a full-screen
    // advertisement) covers the whole viewport, so that nothing drawn
    // before it would show: the frame then leaves the 3D scene out.
    bool CoversViewport(Scene& scene) const;

    // How many text textures have been made so far: each is one upload, so an
    // unchanged text adds none from frame to frame.
    std::size_t TextTexturesMade() const;

private:
    struct Impl;
    Services& services_;
    std::unique_ptr<Impl> impl_;
};

} // namespace bopple
