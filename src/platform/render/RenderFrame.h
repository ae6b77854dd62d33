#pragma once
// What the scene renderer's painters share in one frame: the camera's view
// and the things to draw.
#include <glm/glm.hpp>

namespace bopple {

class MeshRenderer;
class SpriteRenderer;
struct GpuMesh;

// Toward the key light: high on the left of the top view, so that both
// heads, facing each other along z, get it from the side. The shaders are
// given the same direction.
inline constexpr glm::vec3 kKeyLightDirection{-0.6202f, 0.7803f, 0.08f};

struct FrameView {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float time = 0.0f; // game seconds, for what throbs
};

// One mesh or sprite to draw this frame, with its object's world matrix.
struct DrawItem {
    const MeshRenderer* mesh = nullptr;
    const GpuMesh* gpu = nullptr;
    const SpriteRenderer* sprite = nullptr;
    glm::mat4 model{1.0f};
    float depth = 0.0f; // along the camera's forward axis
};

} // namespace bopple
