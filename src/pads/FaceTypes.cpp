/*
 * Keeps a fixed table of face types and applies its rows to heads. The type number is the row's
 * index, so moving a row changes what an existing number means. Numbers outside the table change
 * nothing and give an empty name. Colour and finish go into the material held by the head's own
 * mesh renderer, while size goes on the head object itself.
 */
#include "pads/FaceTypes.h"

#include "content/ScenePaths.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "text/MultiLanguage.h"

#include <array>

namespace bopple {

namespace {

// Every head is modelled at this scale; two types change it.
constexpr float kPlainHeadScale = 0.08f;
// Rows 9 to 13 share this colour and differ only in finish or scale, and in name.
constexpr glm::vec4 kSkin{0.8679245f, 0.7233931f, 0.6509434f, 1.0f};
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

// The pointer leads into the renderer, so it must not be kept after the head is destroyed. It is
// null when the head, its mesh or the renderer is missing.
Material* FaceMaterialOf(GameObject* head) {
    GameObject* mesh = head ? head->FindChild(paths::kHeadMesh) : nullptr;
    MeshRenderer* renderer = mesh ? mesh->GetComponent<MeshRenderer>() : nullptr;
    return renderer ? &renderer->material : nullptr;
}

// Leaves finish and scale as they are, unlike ApplyFaceType.
void ApplyFaceColor(int type, GameObject* head) {
    if (type < 0 || type >= kFaceTypes)
        return;
    if (Material* material = FaceMaterialOf(head))
        material->color = FaceTypeTable()[static_cast<std::size_t>(type)].color;
}

void ApplyFaceType(int type, GameObject* head) {
    if (type < 0 || type >= kFaceTypes || !head)
        return;
    const FaceType& face = FaceTypeTable()[static_cast<std::size_t>(type)];
    Material* material = FaceMaterialOf(head);
    // Scale and finish are reset before the row's own values are applied, because many rows leave
    // them out. Without this, a head going from type 12 to type 0 would stay 0.108 wide instead of
    // returning to 0.08.
    head->SetLocalScale(glm::vec3(kPlainHeadScale));
    if (material) {
        material->SetFloat("_Metallic", 0);
        material->SetFloat("_Glossiness", 0);
        material->color = face.color;
        if (face.finish) {
            material->SetFloat("_Metallic", face.finish->metallic);
            material->SetFloat("_Glossiness", face.finish->glossiness);
        }
    }
    // Applied even when the head has no material.
    if (face.scale)
        head->SetLocalScale(*face.scale);
}

std::string FaceTypeName(int type, const Device& device) {
    if (type < 0 || type >= kFaceTypes)
        return {};
    return std::string(TextFor(FaceTypeTable()[static_cast<std::size_t>(type)].name, device));
}

} // namespace bopple
