/*
 * Keeps the look of the face types as constant rows and applies a row's finish and shape to a
 * head. The row index is the face type number that callers pass around. Colour takes a separate
 * path: a caller writes it to the material itself, then calls ApplyFaceFinish for the rest.
 */
#include "pads/FaceTypes.h"

#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"

#include <array>

namespace bopple {

namespace {

// Shared by the rows that differ in finish or head shape and not in colour.
constexpr glm::vec4 kSkin{0.8679245f, 0.7233931f, 0.6509434f, 1.0f};
// The values are in field order: metallic first, then glossiness.
constexpr FaceFinish kMetallic{1, 0};
constexpr FaceFinish kGlossy{0, 1};
constexpr FaceFinish kHalfAndHalf{0.5f, 0.5f};

// clang-format off
const auto kRows = std::to_array<FaceType>({
    {{1.0f, 0.7233931f, 0.6509434f, 1.0f},      {}, {}, {"ハゲ", "BOLD"}},
    {{0.4433962f, 0.176315f, 0.1401299f, 1.0f}, {}, {}, {"日焼けハゲ", "TANNED BOLD"}},
    {{1.0f, 1.0f, 0.9012727f, 1.0f},            {}, {}, {"色白ハゲ", "WHITE BOLD"}},
    {{1.0f, 0.0f, 0.0f, 1.0f},                  {}, {}, {"赤っパゲ", "RED BOLD"}},
    {{0.0f, 1.0f, 0.0f, 1.0f},                  {}, {}, {"みどりハゲ", "GREEN BOLD"}},
    {{1.0f, 1.0f, 0.0f, 1.0f},                  {}, {}, {"黄ハゲ", "YELLOW BOLD"}},
    {{0.0f, 0.0f, 1.0f, 1.0f},                  {}, {}, {"青ハゲ", "BLUE BOLD"}},
    {{1.0f, 0.0f, 1.0f, 1.0f},                  {}, {}, {"紫ハゲ", "PURPLE BOLD"}},
    {{0.0f, 1.0f, 1.0f, 1.0f},                  {}, {}, {"水色ハゲ", "CYAN BOLD"}},
    {kSkin, kMetallic,    {},                          {"褐色ハゲ", "BROWN BOLD"}},
    {kSkin, kGlossy,      {},                          {"つるっぱげ", "SHINY"}},
    {kSkin, kHalfAndHalf, {},                          {"はげちゃびん", "SKIN HEAD"}},
    {kSkin, {},           glm::vec3{0.108f, 0.08f, 0.1f}, {"太っパゲ", "FAT BOLD"}},
    {kSkin, {},           glm::vec3{0.058f, 0.084f, 0.074f}, {"細っパゲ", "SKINNY BOLD"}},
    {{1.0f, 1.0f, 0.6509434f, 1.0f}, kGlossy,   {},       {"クリスタルパゲ", "CRYSTAL BOLD"}},
    {{0.5f, 1.0f, 1.0f, 1.0f},       kMetallic, {},       {"ゲーハー", "DLOB"}},
});
// clang-format on
static_assert(std::tuple_size_v<decltype(kRows)> == kFaceTypes, "one row per face type");

} // namespace

const std::array<FaceType, kFaceTypes>& FaceTypeTable() {
    return kRows;
}

// Returns a copy, so a caller may keep the array or change it without touching the table.
std::array<glm::vec4, kFaceTypes> FaceColorTable() {
    std::array<glm::vec4, kFaceTypes> colors{};
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = FaceTypeTable()[i].color;
    return colors;
}

// A property without a value writes nothing, so whatever the material or head already had stays.
// Type 10 sets metallic 0 and glossiness 1 and leaves the scale alone, while type 12 only scales
// the head. A number outside the table changes nothing.
void ApplyFaceFinish(int type, Material* material, GameObject* head) {
    if (type < 0 || type >= kFaceTypes)
        return;
    const FaceType& face = FaceTypeTable()[static_cast<std::size_t>(type)];
    if (material && face.finish) {
        material->SetFloat("_Metallic", face.finish->metallic);
        material->SetFloat("_Glossiness", face.finish->glossiness);
    }
    if (head && face.scale)
        head->SetLocalScale(*face.scale);
}

} // namespace bopple
