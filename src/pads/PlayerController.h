#pragma once
// A player's controller pad: four push buttons, each showing its kind (OK,
// NG or X5), and the player's level meter. Every push becomes a score by the
// kind the button has at that moment, handed to the pad's callback.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScenePath.h"
#include "platform/scene/Template.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace bopple {

class Button;
class GameObject;

class PlayerController : public Component {
public:
    static constexpr std::int32_t MAX_BUTTON = 4;

    // Scene fields.
    std::vector<Ref<Button>> PadButtons;
    std::vector<Template> PadButtonTypePrefab;
    Ref<GameObject> InvalidPanel;

    // Filled in by the pad.
    std::function<void(std::int32_t)> callBack;
    std::vector<std::int32_t> buttonPattern;
    glm::vec3 lastPushedPosition{0.0f};

    void Awake() override;
    void Start() override;

    void SetButtonCallback(std::function<void(std::int32_t)> callback);
    // Lays out the kinds from a pattern number; -1 blanks the pad.
    void SetButtonPlace(int number);
    int GetScore(int button_number) const;
    // A push made by the program (the computer opponent).
    void PushButton(int number);
    // A push shown and reported at once, as a finger's is (a replay's push).
    void ShowPush(int number);
    // Hears every push the pad reports, with its button (0..3), after the score
    // has gone to the callback (a replay's recorder).
    std::function<void(int)> pushWatcher;
    // While set, a program push only shows itself and reports nothing: a
    // replay reports it at the step it was reported in the match it replays.
    bool programReportsHeld = false;
    Routine PushButtonAnimation(int number);
    void SetInvalidPanel(bool on_off);
    void SetLevelMeter(float level);
    glm::vec3 GetLastPushedPosition() const { return lastPushedPosition; }

private:
    void OnPointerDown(int index);
    void ReportPush(int index);
    GameObject* ButtonObject(int index) const;
    void HideKindImages(int index) const;
    void ShowImage(int index, ScenePath name, bool show) const;
};

} // namespace bopple
