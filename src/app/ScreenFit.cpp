/*
 * Finds the game's camera and turns its rect, a part of the screen, into a viewport in pixels.
 * FitScreen updates the screen and the rect first, while CameraViewport only reads them.
 */
#include "app/ScreenFit.h"

#include "content/ScenePaths.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/window/WindowViewport.h"
#include "presentation/camera_object.h"

namespace bopple {

// An object with the right name but no Camera does not count; the search then goes on to any
// camera, and gives null if there is none.
GameObject* FindGameCamera(Scene& scene) {
    if (GameObject* named = scene.FindByNameOrNull(paths::kMainCamera);
        named && named->GetComponent<Camera>())
        return named;
    Camera* any = scene.FindComponent<Camera>();
    return any ? &any->Object() : nullptr;
}

Viewport CameraViewport(Scene& scene, glm::ivec2 drawable) {
    GameObject* object = FindGameCamera(scene);
    const Camera* camera = object ? object->GetComponent<Camera>() : nullptr;
    return ViewportFromCameraRect(camera ? camera->rect : ViewportRect{}, drawable);
}

Viewport FitScreen(Scene& scene, glm::ivec2 drawable) {
    Screen& screen = scene.GetServices().screen;
    screen.width = drawable.x;
    screen.height = drawable.y;
    // The screen's size is set before this fit, as calcAspect is handed only the aspects. A camera
    // without a camera_object keeps its rect.
    if (GameObject* object = FindGameCamera(scene))
        if (Camera* camera = object->GetComponent<Camera>())
            if (const camera_object* fit = object->GetComponent<camera_object>())
                camera->rect = fit->calcAspect(fit->x_aspect, fit->y_aspect);
    return CameraViewport(scene, drawable);
}

} // namespace bopple
