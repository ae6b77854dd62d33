#include "app/FramePainter.h"

#include "app/ScreenFit.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"

#include <epoxy/gl.h>

namespace bopple {

FramePainter::FramePainter(Services& services)
    : services_(services), scene_(services), ui_(services) {}

bool FramePainter::Init() {
    sceneOk_ = scene_.Init();
    uiOk_ = ui_.Init();
    if (!sceneOk_)
        services_.log.Warn("GL: the scene renderer cannot draw; the 3D scene is left out");
    if (!uiOk_)
        services_.log.Warn("GL: the UI renderer cannot draw; the canvas is left out");
    return sceneOk_ || uiOk_;
}

void FramePainter::Draw(Scene& scene, glm::ivec2 drawable, const Viewport& viewport) {
    constexpr GLuint kWindow = 0;
    std::string why;
    const bool multisampled = target_.Begin(drawable.x, drawable.y, kWindow, why);
    if (!why.empty())
        services_.log.Warn(why);
    samples_ = multisampled ? target_.Samples() : 1;
    // A held frame is the first one drawn after the hold was asked for (the
    // hit itself), shown again until the hold ends.
    const double holdUntil = services_.screen.holdFrameUntil;
    const bool holding = services_.clock.FrameTime() < holdUntil;
    const bool hold =
        multisampled && holding && heldUntil_ == holdUntil && drawable == lastDrawable_;
    lastDrawable_ = drawable;
    if (holding)
        heldUntil_ = holdUntil;
    if (hold) {
        target_.Resolve({0, 0, drawable.x, drawable.y}, kWindow);
        return;
    }
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, drawable.x, drawable.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    const GameObject* camera = FindGameCamera(scene);
    if (camera && viewport.width > 0 && viewport.height > 0) {
        if (sceneOk_)
            scene_.Draw(scene, *camera, viewport);
        if (uiOk_)
            ui_.Draw(scene, viewport, scene_.ViewProjection(*camera, viewport));
    }
    if (multisampled)
        target_.Resolve({0, 0, drawable.x, drawable.y}, kWindow);
}

} // namespace bopple
