#pragma once
// Draws a mesh with its own material instance. The mesh is named; the
// renderer finds or builds it (the game's meshes are made in code).
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <string>

namespace bopple {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string meshName, Material mat = {})
        : mesh(std::move(meshName)), material(std::move(mat)) {}

    std::string mesh;
    Material material;
    bool castShadow = true;
};

// A flat picture in the world, always facing the camera when `billboard` is
// set: a soft rounded card of its colour, or one of the sprite styles the
// renderer was given (Looks.h).
class SpriteRenderer : public Component {
public:
    std::string picture;
    int style = 0;
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};
    bool billboard = false;
};

// A simple particle emitter: while its object is active it emits.
class ParticleEmitter : public Component {
public:
    glm::vec4 color{1.0f};
    float rate = 40.0f;    // particles a second
    float lifetime = 0.8f; // seconds
    float speed = 1.0f;    // metres a second
    glm::vec3 direction{0, 1, 0};
    float spread = 0.4f;   // radians around the direction
    float size = 0.05f;    // metres
    float gravity = -4.0f; // metres a second squared along y
    bool burst = false;    // emit `burstCount` at once when shown, then stop
    int burstCount = 60;

    // The look of the particles over their life.
    float drag = 0.6f;    // how fast the air slows them, per second
    float stretch = 0.0f; // drawn as streaks this many seconds of travel long
    float grow = 0.0f;    // the size grows by this fraction of itself by the end
    float darken = 0.0f;  // the colour darkens by this fraction by the end
    float jitter = 0.0f;  // metres round the object they are born in
    // The rate over time since the object was shown: it decays by
    // `rateDecay` a second towards `rateFloor` of itself, and with `pulse`
    // above 0 comes in that many spurts a second.
    float rateDecay = 0.0f;
    float rateFloor = 0.0f;
    float pulse = 0.0f;
};

} // namespace bopple
