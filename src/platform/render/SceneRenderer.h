#pragma once
// Draws the 3D scene: every active mesh, sprite and particle seen by the
// camera, lit, with soft shadows on the ground.
#include "platform/render/Viewport.h"

#include <glm/glm.hpp>
#include <memory>

namespace bopple {

class GameObject;
class Scene;
struct Services;

class SceneRenderer {
public:
    explicit SceneRenderer(Services& services);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and builds the meshes; needs a current GL 3.3 core
    // context. False (with a warning naming what failed) when it cannot draw.
    bool Init();

    // Clears the viewport to the camera's background and draws the scene.
    void Draw(Scene& scene, const GameObject& camera, const Viewport& viewport);

    // World to clip space for that camera and viewport (for world-space texts).
    glm::mat4 ViewProjection(const GameObject& camera, const Viewport& viewport) const;

private:
    struct Impl;
    Services& services_;
    std::unique_ptr<Impl> impl_;
};

} // namespace bopple
