#include "platform/render/SceneRenderer.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace bopple {

struct SceneRenderer::Impl {};

SceneRenderer::SceneRenderer(Services& services) : services_(services) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Init() { return true; }

void SceneRenderer::Draw(Scene& /*scene*/, const GameObject& /*camera*/, const Viewport& /*viewport*/) {}

glm::mat4 SceneRenderer::ViewProjection(const GameObject& camera, const Viewport& viewport) const {
    const Camera* lens = camera.GetComponent<Camera>();
    const float fov = glm::radians(lens ? lens->fieldOfView : 60.0f);
    const glm::mat4 projection =
        glm::perspectiveLH_NO(fov, viewport.Aspect(), lens ? lens->nearClip : 0.05f, lens ? lens->farClip : 100.0f);
    const glm::vec3 eye = camera.Position();
    const glm::mat4 view = glm::lookAtLH(eye, eye + camera.Forward(), camera.Up());
    return projection * view;
}

} // namespace bopple
