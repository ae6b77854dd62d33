/*
 * Steps the head through the face types and records the player's confirmation. The next button
 * advances faceMaterialCount, updates the name text and the head, then rolls the head. OK only
 * raises faceOk, which outside code reads through IsFaceOk and lowers with SetFaceOk.
 */
#include "pads/PlayerSelect.h"

#include "content/ScenePaths.h"
#include "pads/FaceShowcase.h"
#include "pads/FaceTypes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "text/MultiLanguage.h"

#include <string>

namespace bopple {

void PlayerSelect::Awake() {
    if (Button* next = NextFaceButton.Get())
        next->AddListener([this] { OnNextFace(); });
    if (Button* ok = SelectOkButton.Get())
        ok->AddListener([this] { OnOk(); });
    sound.Bind(*this);
}

void PlayerSelect::OnNextFace() {
    PlaySound("click", "SE", 1.0f);
    // -1 asks for the type after the current one; any other number names a type directly.
    ChangeFaceMaterial(-1);
    RotateFace();
}

void PlayerSelect::OnOk() {
    PlaySound("getdialog_2", "SE", 1.0f);
    faceOk = true;
}

void PlayerSelect::SetFaceObject(GameObject* head) {
    ShowcaseHead(GetScene(), face, head, faceMaterialCount);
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
    // Without a head nothing changes, not even the stored type or the name text.
    if (!head)
        return;
    // Wraps at the end of the table: 14 goes to 15, and 15 goes back to 0.
    if (number == -1)
        number = faceMaterialCount + 1 >= kFaceTypes ? 0 : faceMaterialCount + 1;
    if (number < 0 || number >= kFaceTypes)
        return;
    // Kept as the starting point for the next step, and passed on by SetFaceObject with a new
    // head.
    faceMaterialCount = number;
    if (GameObject* child = Object().FindChild(paths::kSelectTypeText))
        if (Text* text = child->GetComponent<Text>())
            text->SetText(FaceTypeName(number, GetServices().device));
    ShowcaseFaceType(head, number);
}

void PlayerSelect::RotateFace() {
    RollFace(GetScene(), face.Get());
}

void PlayerSelect::PlaySound(const std::string& source, const std::string& mixer, float pitch) {
    sound.PlaySound(source, mixer, pitch);
}

} // namespace bopple
