#pragma once
// The sixteen face types' colours (alpha 1), the same in the face select and
// the opponent popup.
#include <array>

#include <glm/glm.hpp>

namespace bopple {

constexpr int kFaceTypes = 16;

const std::array<glm::vec4, kFaceTypes>& FaceColorTable();

} // namespace bopple
