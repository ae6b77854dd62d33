#pragma once
// One drawn frame of the game, in one pass into its frame target (the
// browser's multisampled canvas itself; on the desktop a multisampled
// picture resolved into the window, see FrameTarget.h): black round the
// camera's viewport (the letterbox bars), the 3D scene's backdrops, its
// objects, then the canvas and the portraits over it. In a browser no other
// framebuffer is bound in a steady frame, which on a phone's tile-based GPU
// would store and reload every tile of the screen.
#include "platform/render/FrameTarget.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Viewport.h"
#include "platform/render/ui/UiRenderer.h"

#include <glm/glm.hpp>

namespace bopple {

class Scene;
struct Services;

class FramePainter {
public:
    explicit FramePainter(Services& services);
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Readies the renderers (a GL context is current); a renderer that
    // cannot draw has said why in the log and is left out. False when
    // neither can draw.
    bool Init();
    // Before Init, for a game in real time: its first picture waits for
    // nothing it does not need. The frame target's samples, the UI's shaders
    // and the backdrops' shaders wait for ReadyNextPainter (the backdrops'
    // also for when the backdrops are first painted); where no picture was
    // kept for the first one, it is taken from the launch picture in the
    // file `launchPicture` (see LaunchPicture.h), which another GL painted
    // only stands in until ReadyNextPainter has the table painted. A first
    // picture taken from either compiles no shader of the scene's (a
    // software rasteriser's first compiles take some 200 ms for the table).
    void DeferBackdropShaders(std::string launchPicture) {
        deferBackdropShaders_ = true;
        launchPicture_ = std::move(launchPicture);
    }
    // The first backdrop painted is kept in `kept` (after Init; how the
    // launch picture is made).
    void KeepBackdropIn(KeptBackdrop kept) { scene_.KeepBackdropIn(std::move(kept)); }
    // Draws the frame of `drawable` pixels with the game in `viewport`.
    void Draw(Scene& scene, glm::ivec2 drawable, const Viewport& viewport);
    // Readies one of the things the first picture did not need: the frame
    // target's samples, the UI's shaders and font, then the scene's painters
    // (see SceneRenderer::ReadyNextPainter); false once all are. With
    // ReadyObjectsOverFrames, what the objects wait for comes after the
    // samples and the UI's shaders, before the rest.
    bool ReadyNextPainter();
    // From now on the first objects to stand in view are left out of the
    // frame while what they need is readied by ReadyNextPainter, a part a
    // call: the scene's painters, then their shader variants, a group of
    // objects a call (drawn into one pixel). In a game in real time no one
    // frame then pays for all of it.
    void ReadyObjectsOverFrames() { objectsWait_ = true; }
    // Rasterises the big texts on a worker thread (UiRenderer::RasteriseBigTextsAside).
    void RasteriseBigTextsAside() {
        bigTextsAside_ = true;
        ui_.RasteriseBigTextsAside();
    }

    bool SceneOk() const { return sceneOk_; }
    bool UiOk() const { return uiOk_; }
    // The samples each pixel of what the frame is drawn into has (1: none).
    int Samples() const { return target_.Samples(); }

private:
    // Compiles the UI's shaders (UiRenderer::Ready).
    void ReadyUi();
    // One part of what ReadyObjectsOverFrames readies.
    void ReadyObjectsPart();
    // Each shown portrait's subject, drawn close up into its rect.
    void DrawPortraits(Scene& scene, const Viewport& viewport);

    Services& services_;
    FrameTarget target_;
    SceneRenderer scene_;
    UiRenderer ui_;
    ProgramBinaryCache programs_;
    bool sceneOk_ = false;
    bool uiOk_ = false;
    bool uiWaits_ = false; // until ReadyNextPainter
    bool bigTextsAside_ = false;
    bool deferBackdropShaders_ = false;
    std::string launchPicture_;
    // ReadyObjectsOverFrames: whether objects wait, and the window size
    // they first stood in view at (zero before).
    bool objectsWait_ = false;
    glm::ivec2 objectsWanted_{0};
    std::size_t groupsReadied_ = 0;
    double heldUntil_ = -1.0; // the hold whose hit was drawn
};

} // namespace bopple
