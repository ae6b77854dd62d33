#pragma once
// The game's meshes, made in code, handed to the scene renderer and found by name: "head", "eye",
// "cheek", "mouth", "ball", "straw", "marker", "warning_plate", "table",
// "backdrop".
#include "platform/render/MeshData.h"

#include <vector>

namespace bopple {

// The straw's meshes are modelled for the straw object's scale, so that the
// tube is round in the world.
inline constexpr glm::vec3 kStrawObjectScale{1.5f, 1.2f, 1.5f};
inline constexpr float kStrawWorldLength = 5.1f;
inline constexpr float kStrawWorldRadius = 0.04f;

// The head's radius (about 5 units, the face toward +z) in direction `d`.
float HeadRadius(const glm::vec3& d);

std::vector<NamedMesh> BuildGameMeshes();

} // namespace bopple
