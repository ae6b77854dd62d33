#pragma once
// The sixteen face types, one row each: colour (alpha 1), finish, head shape
// and name. The face select and the opponent popup both read them.
#include "text/LocalText.h"

#include <array>
#include <optional>

#include <glm/glm.hpp>

namespace bopple {

struct Material;
class GameObject;

inline constexpr int kFaceTypes = 16;

struct FaceFinish {
    float metallic = 0;
    float glossiness = 0;
};

struct FaceType {
    glm::vec4 color;
    // Metallic or glossy on top of the colour; none keeps the material's own.
    std::optional<FaceFinish> finish;
    // A fat or a skinny head; none keeps the head's scale.
    std::optional<glm::vec3> scale;
    // Shown in the face select (the text "CHARA_" + the type's number).
    LocalText name;
};

const std::array<FaceType, kFaceTypes>& FaceTypeTable();

// The colours of the table, in type order.
std::array<glm::vec4, kFaceTypes> FaceColorTable();

// The finish and shape of a face type, on top of its colour. Either of
// `material` and `head` may be missing.
void ApplyFaceFinish(int type, Material* material, GameObject* head);

} // namespace bopple
