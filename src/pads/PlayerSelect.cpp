#include "pads/PlayerSelect.h"

#include "content/ScenePaths.h"
#include "pads/FaceTypes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "text/MultiLanguage.h"

#include <string>

namespace bopple {

Material* FaceMaterialOf(GameObject* head) {
    GameObject* mesh = head ? head->FindChild(paths::kHeadMesh) : nullptr;
    MeshRenderer* renderer = mesh ? mesh->GetComponent<MeshRenderer>() : nullptr;
    return renderer ? &renderer->material : nullptr;
}

void PlayerSelect::Awake() {
    if (Button* next = NextFaceButton.Get())
        next->AddListener([this] { OnNextFace(); });
    if (Button* ok = SelectOkButton.Get())
        ok->AddListener([this] { OnOk(); });
    faceColors = FaceColorTable();
    sound.Bind(*this);
}

void PlayerSelect::OnNextFace() {
    PlaySound("click", "SE", 1.0f);
    ChangeFaceMaterial(-1);
    RotateFace();
}

void PlayerSelect::OnOk() {
    PlaySound("getdialog_2", "SE", 1.0f);
    faceOk = true;
}

void PlayerSelect::SetFaceObject(GameObject* head) {
    face = head ? GetScene().RefTo(*head) : Ref<GameObject>();
    if (Material* material = FaceMaterialOf(head))
        material->color = faceColors[static_cast<std::size_t>(faceMaterialCount)];
}

void PlayerSelect::ButtonEnabled(bool on_off) {
    if (Button* ok = SelectOkButton.Get())
        ok->interactable = on_off;
    if (Button* next = NextFaceButton.Get())
        next->interactable = on_off;
}

void PlayerSelect::DisplayOkText(bool on_off) {
    if (GameObject* text = Object().FindChild(paths::kSelectOkText))
        text->SetActive(on_off);
}

void PlayerSelect::ChangeFaceMaterial(int number) {
    GameObject* head = face.Get();
    if (!head)
        return;
    Material* material = FaceMaterialOf(head);
    head->SetLocalScale({0.08f, 0.08f, 0.08f});
    if (material) {
        material->SetFloat("_Metallic", 0);
        material->SetFloat("_Glossiness", 0);
    }
    if (number == -1)
        number = faceMaterialCount + 1 >= kFaceTypes ? 0 : faceMaterialCount + 1;
    if (number < 0 || number >= kFaceTypes)
        return;
    faceMaterialCount = number;
    if (material)
        material->color = faceColors[static_cast<std::size_t>(number)];
    if (textResources)
        if (GameObject* child = Object().FindChild(paths::kSelectTypeText))
            if (Text* text = child->GetComponent<Text>())
                text->SetText(
                    textResources->GetText("CHARA_" + std::to_string(number), LanguageType::NON));
    ApplyFaceFinish(number, material, head);
}

void PlayerSelect::RotateFace() {
    if (GameObject* head = face.Get())
        GetScene().Tweens().RotateAxisTo(*head, Axis::X, 1015, 0.8f, Ease::OutQuad, Space::Local);
}

void PlayerSelect::PlaySound(const std::string& source, const std::string& mixer, float pitch) {
    sound.PlaySound(source, mixer, pitch);
}

} // namespace bopple
