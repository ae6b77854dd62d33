#pragma once
// A player's face select popup: a next-face button steps through the sixteen
// face types on the player's head, an OK button confirms the choice.
#include "pads/FaceTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "presentation/sound/SoundOperations.h"

#include <array>
#include <string>

#include <glm/glm.hpp>

namespace bopple {

class Button;
class GameObject;
class MultiLanguage;

class PlayerSelect : public Component {
public:
    // Scene fields.
    Ref<Button> SelectOkButton;
    Ref<Button> NextFaceButton;
    // The one-shot sound template lives in the sound operations
    // (`sound.AudioObjectPrefab`), the popup's `SourceAudioPrefab`.
    SoundOperations sound;

    bool faceOk = false;
    Ref<GameObject> face;
    int faceMaterialCount = 0;
    const MultiLanguage* textResources = nullptr;

    void Awake() override;

    void SetTextResources(const MultiLanguage* resource) { textResources = resource; }
    void SetFaceObject(GameObject* head);
    bool IsFaceOk() const { return faceOk; }
    void SetFaceOk(bool flag) { faceOk = flag; }
    void ButtonEnabled(bool on_off);
    void DisplayOkText(bool on_off);
    void ChangeFaceMaterial(int number);
    void RotateFace();
    void PlaySound(const std::string& source, const std::string& mixer, float pitch);

private:
    void OnNextFace();
    void OnOk();
};

} // namespace bopple
