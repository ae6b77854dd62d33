#pragma once
// The sixteen face types, one row each: colour (alpha 1), finish, head shape
// and name. The face select and the opponent popup both read them.
#include "text/LocalText.h"

#include <array>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace bopple {

struct Material;
class Device;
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

// The head's face material (its child "male head.obj"), or nullptr.
Material* FaceMaterialOf(GameObject* head);

// The one way a head takes a face type, for both face popups. The colour
// alone (a head handed to a popup shows the popup's current type):
void ApplyFaceColor(int type, GameObject* head);
// The whole type: the plain finish and shape first (so that nothing of the
// type before stays), then the type's colour, finish and shape.
void ApplyFaceType(int type, GameObject* head);
// The type's name in the device's language.
std::string FaceTypeName(int type, const Device& device);

} // namespace bopple
