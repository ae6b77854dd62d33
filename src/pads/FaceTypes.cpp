#include "pads/FaceTypes.h"

#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"

namespace bopple {

const std::array<glm::vec4, kFaceTypes>& FaceColorTable() {
    static const std::array<glm::vec4, kFaceTypes> colors = {{
        {1.0f, 0.7233931f, 0.6509434f, 1.0f},       // 0 bald
        {0.4433962f, 0.176315f, 0.1401299f, 1.0f},  // 1 tanned
        {1.0f, 1.0f, 0.9012727f, 1.0f},             // 2 white
        {1.0f, 0.0f, 0.0f, 1.0f},                   // 3 red
        {0.0f, 1.0f, 0.0f, 1.0f},                   // 4 green
        {1.0f, 1.0f, 0.0f, 1.0f},                   // 5 yellow
        {0.0f, 0.0f, 1.0f, 1.0f},                   // 6 blue
        {1.0f, 0.0f, 1.0f, 1.0f},                   // 7 purple
        {0.0f, 1.0f, 1.0f, 1.0f},                   // 8 cyan
        {0.8679245f, 0.7233931f, 0.6509434f, 1.0f}, // 9 brown (metallic)
        {0.8679245f, 0.7233931f, 0.6509434f, 1.0f}, // 10 shiny (glossy)
        {0.8679245f, 0.7233931f, 0.6509434f, 1.0f}, // 11 skin head (half and half)
        {0.8679245f, 0.7233931f, 0.6509434f, 1.0f}, // 12 fat
        {0.8679245f, 0.7233931f, 0.6509434f, 1.0f}, // 13 skinny
        {1.0f, 1.0f, 0.6509434f, 1.0f},             // 14 crystal (glossy)
        {0.5f, 1.0f, 1.0f, 1.0f},                   // 15 dlob (metallic)
    }};
    return colors;
}

void ApplyFaceFinish(int type, Material* material, GameObject* head) {
    auto finish = [&](float metallic, float glossiness) {
        if (material) {
            material->SetFloat("_Metallic", metallic);
            material->SetFloat("_Glossiness", glossiness);
        }
    };
    switch (type) {
    case 9:
    case 15: finish(1, 0); break;
    case 10:
    case 14: finish(0, 1); break;
    case 11: finish(0.5f, 0.5f); break;
    case 12:
        if (head)
            head->SetLocalScale({0.09f, 0.08f, 0.09f});
        break;
    case 13:
        if (head)
            head->SetLocalScale({0.07f, 0.08f, 0.08f});
        break;
    default: break;
    }
}

} // namespace bopple
