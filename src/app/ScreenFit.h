#pragma once
// The game camera and the window: the screen takes the window's drawable
// size, and the camera's letterbox is fitted to it again, whenever the
// window changes size (full screen, a drag of its edge).
#include "platform/render/Viewport.h"

#include <glm/glm.hpp>

namespace bopple {

class GameObject;
class Scene;

// The scene's camera: "Main Camera", or else the first active camera.
GameObject* FindGameCamera(Scene& scene);

// Sets the screen to `drawable` pixels and re-runs the camera's fit of the
// design (its `rect`). Returns the camera's viewport on that screen in pixels
// (from the lower left); the whole screen when there is no camera.
Viewport FitScreen(Scene& scene, glm::ivec2 drawable);

// The camera's viewport in pixels on a screen of `drawable` pixels, as it is now.
Viewport CameraViewport(Scene& scene, glm::ivec2 drawable);

} // namespace bopple
