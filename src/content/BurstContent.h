#pragma once
// The face burst's own look: the flash, the punchline and each variant's
// particles round the head (see BurstLook).
namespace bopple {

class GameObject;
class Scene;

// Builds the burst's look under the scene root and the canvas; returns the
// object that carries the BurstLook.
GameObject& BuildBurstLook(Scene& scene, GameObject& canvas);

} // namespace bopple
