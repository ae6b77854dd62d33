#pragma once
// The opponent popup of the solo ladder: the coming opponent's class title
// and name, its speed and accuracy as rows of stars that fill in one by one,
// and its head in the face type of its stage.
#include "pads/FaceTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScenePath.h"
#include "presentation/sound/SoundOperations.h"

#include <array>
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace bopple {

class Button;
class GameObject;
class MultiLanguage;

class OpponentSelect : public Component {
public:
    // Scene fields.
    Ref<Button> OkButton;
    SoundOperations sound; // `sound.AudioObjectPrefab` is the popup's SourceAudioPrefab

    bool faceOk = false;
    Ref<GameObject> face;
    int faceMaterialCount = 0;
    std::function<void()> callBack;
    const MultiLanguage* textResources = nullptr;

    void Awake() override;

    void SetCallbackOkButton(std::function<void()> callback) { callBack = std::move(callback); }
    void SetTextResources(const MultiLanguage* resource) { textResources = resource; }
    void SetFaceObject(GameObject* head);
    void ChangeFaceMaterial(int number);
    void SetOpponentLevel(int level);
    std::string GetClassString(int level) const;
    std::string GetOpponentNameString(int level) const;
    Routine StarAnimation(int level);
    void RotateFace();
    void PlaySound(const std::string& source, const std::string& mixer, float pitch);

private:
    void OnOk();
    void SetChildText(ScenePath name, const std::string& value);
};

} // namespace bopple
