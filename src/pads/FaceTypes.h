#pragma once
// The sixteen face types' colours (alpha 1), the same in the face select and
// the opponent popup.
#include <array>

#include <glm/glm.hpp>

namespace bopple {

constexpr int kFaceTypes = 16;

const std::array<glm::vec4, kFaceTypes>& FaceColorTable();

// The finish and shape of a face type, on top of its colour: metallic (9, 15),
// glossy (10, 14), half and half (11), a fat (12) or a skinny (13) head.
// Other types change nothing. Either may be missing.
void ApplyFaceFinish(int type, struct Material* material, class GameObject* head);

} // namespace bopple
