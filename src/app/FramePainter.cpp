#include "app/FramePainter.h"

#include "app/ScreenFit.h"
#include "content/GameMeshes.h"
#include "content/Looks.h"
#include "platform/device/Device.h"
#include "platform/files/DataFolderFiles.h"
#include "platform/render/Portrait.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

#include <glm/gtc/constants.hpp>

#include "platform/services/Services.h"
#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/LaunchPicture.h"
#include "platform/render/Screen.h"
#include "platform/render/WindowFramebuffer.h"
#include "platform/time/Clock.h"

namespace bopple {

FramePainter::FramePainter(Services& services)
    : services_(services), target_(services.log), scene_(services), ui_(services) {}

bool FramePainter::Init() {
    // The shader programs' binaries are kept in the data folder, where the
    // GL offers them: a later start links them instead of compiling.
    const std::string& data = services_.device.DataFolder();
    if (!data.empty())
        programs_ = ProgramBinaryCache(data + "/" + kProgramsFolderName, services_.log);
    // A start in real time shows its first picture before the samples are
    // made; otherwise every frame has them.
    target_.Start(&programs_);
    if (!deferBackdropShaders_)
        target_.ReadyAll();
    sceneOk_ = scene_.Ready(BuildGameMeshes(), GameLooks(), &programs_, deferBackdropShaders_);
    scene_.DrawInto(&target_);
    if (sceneOk_ && !launchPicture_.empty())
        scene_.StandInFrom(KeptBackdrop(launchPicture_, LaunchPictureKey(), services_.log));
    if (!sceneOk_)
        services_.log.Warn("GL: the scene renderer cannot draw; the 3D scene is left out");
    // The first picture in real time has no canvas: the UI's shaders wait
    // for ReadyNextPainter.
    uiWaits_ = deferBackdropShaders_;
    if (!uiWaits_)
        ReadyUi();
    return sceneOk_ || uiOk_ || uiWaits_;
}

void FramePainter::ReadyUi() {
    uiWaits_ = false;
    uiOk_ = ui_.Ready(WellKnownFontFiles(), &programs_);
    if (uiOk_ && bigTextsAside_)
        ui_.RasteriseBigTextsAside();
    if (!uiOk_)
        services_.log.Warn("GL: the UI renderer cannot draw; the canvas is left out");
}

bool FramePainter::ReadyNextPainter() {
    // The samples first: what is readied after them is readied for them.
    if (target_.ReadyNextPart())
        return true;
    if (uiWaits_) {
        ReadyUi();
        return true;
    }
    if (objectsWait_ && objectsWanted_.x > 0) {
        ReadyObjectsPart();
        return true;
    }
    // Until objects stand in view, the rest is readied as without them.
    return (uiOk_ && ui_.OpenFonts()) || (sceneOk_ && scene_.ReadyNextPainter()) || objectsWait_;
}

void FramePainter::ReadyObjectsPart() {
    // The painters the objects draw with, one a call.
    if (sceneOk_ && scene_.ReadyNextPainter())
        return;
    // Then the frame last prepared, a group of objects a call, drawn into a
    // single pixel of the window: the driver makes each shader variant they
    // draw with, and the frame that shows them finds them made. The next
    // frame draws over that pixel.
    constexpr unsigned kGroups[] = {SceneRenderer::kShadows, SceneRenderer::kSolid,
                                    SceneRenderer::kSeeThrough};
    target_.Rebind();
    scene_.DrawObjects(Viewport{0, 0, 1, 1}, kGroups[groupsReadied_++]);
    if (groupsReadied_ < std::size(kGroups))
        return;
    objectsWait_ = false;
}

void FramePainter::Draw(Scene& scene, glm::ivec2 drawable, const Viewport& viewport) {
    // The hit is held: from the frame after it the particles stand still
    // until the hold ends.
    const double holdUntil = services_.screen.holdFrameUntil;
    const bool holding = services_.clock.FrameTime() < holdUntil;
    const bool held = holding && heldUntil_ == holdUntil;
    if (holding)
        heldUntil_ = holdUntil;
    const GameObject* camera = FindGameCamera(scene);
    const bool shown = camera && viewport.width > 0 && viewport.height > 0;
    // Under a full-screen picture of the canvas the scene would not show.
    const bool drawsScene = shown && sceneOk_ && !(uiOk_ && ui_.CoversViewport(scene));

    // The window: black round the viewport (the letterbox bars); the
    // backdrops cover the viewport whole.
    target_.Begin(drawable);
    const Viewport whole{0, 0, drawable.x, drawable.y};
    if (!drawsScene || !(viewport == whole))
        ClearWindow(whole);
    if (drawsScene) {
        const Viewport objects = scene_.Prepare(scene, *camera, viewport, !held);
        scene_.DrawBackdrops(viewport);
        if (objectsWait_ && objects.width > 0 && objectsWanted_.x == 0)
            objectsWanted_ = drawable;
        if (objects.width > 0 && !objectsWait_)
            scene_.DrawObjects(objects);
    }
    if (shown && uiOk_)
        ui_.Draw(scene, viewport, scene_.ViewProjection(*camera, viewport));
    if (shown && sceneOk_)
        DrawPortraits(scene, viewport);
    target_.End();
}

void FramePainter::DrawPortraits(Scene& scene, const Viewport& viewport) {
    const float time = static_cast<float>(services_.clock.FrameTime());
    for (Portrait* portrait : scene.FindComponents<Portrait>()) {
        const GameObject* subject = portrait->subject.Get();
        const UiRect* rect = portrait->Object().GetComponent<UiRect>();
        if (!subject || !rect || !subject->ActiveInHierarchy())
            continue;
        // The rect's corners in canvas units, then in the viewport's pixels.
        glm::mat4 canvasFromRect(1.0f);
        const Canvas* canvas = nullptr;
        for (const GameObject* o = &portrait->Object(); o; o = o->Parent()) {
            if ((canvas = o->GetComponent<Canvas>()))
                break;
            canvasFromRect = o->Local().Matrix() * canvasFromRect;
        }
        if (!canvas)
            continue;
        const glm::vec2 design = canvas->designSize;
        const glm::vec2 centre(canvasFromRect * glm::vec4(0, 0, 0, 1));
        const glm::vec2 half =
            glm::abs(glm::vec2(canvasFromRect * glm::vec4(0.5f * rect->size, 0, 0)));
        const auto px = [&](glm::vec2 c) {
            return glm::vec2(viewport.x + (c.x / design.x + 0.5f) * viewport.width,
                             viewport.y + (c.y / design.y + 0.5f) * viewport.height);
        };
        const glm::vec2 low = px(centre - half), high = px(centre + half);
        const Viewport box{static_cast<int>(low.x), static_cast<int>(low.y),
                           static_cast<int>(high.x - low.x), static_cast<int>(high.y - low.y)};
        // The lens looks at the face from in front, swinging slowly side to side.
        const float swing =
            glm::radians(portrait->swing) *
            std::sin(time * 2.0f * glm::pi<float>() / std::max(portrait->period, 0.1f));
        const float tilt = glm::radians(portrait->tilt);
        const glm::quat turn = subject->Rotation();
        const glm::vec3 towards = turn * glm::vec3(std::sin(swing) * std::cos(tilt), std::sin(tilt),
                                                   std::cos(swing) * std::cos(tilt));
        constexpr float kFieldOfView = 30.0f;
        // Far enough that the ball of `radius` just fits the rect's width.
        const float aspect = box.height > 0 ? static_cast<float>(box.width) / box.height : 1.0f;
        const float halfWidth = std::atan(std::tan(glm::radians(kFieldOfView) * 0.5f) * aspect);
        const float distance = portrait->radius / std::sin(halfWidth);
        const glm::vec3 target = subject->Position();
        // Drawn into the window's own samples, so its edges are as smooth as
        // the scene's.
        scene_.DrawSubject(scene, *subject, target + towards * distance, target,
                           turn * glm::vec3(0, 1, 0), kFieldOfView, box);
    }
}

} // namespace bopple
