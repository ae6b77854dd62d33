#include "content/ControllerPad.h"

#include "content/UiBuild.h"

#include "pads/PlayerController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <string>

namespace bopple {

namespace {

// Layout in canvas units, relative to the pad's centre.
constexpr float kButtonSize = 200.0f;
constexpr float kButtonSpacing = 240.0f;
constexpr float kButtonRowY = -30.0f;
constexpr glm::vec2 kMeterSize{920.0f, 36.0f};
constexpr float kMeterY = 108.0f;
constexpr glm::vec2 kPadSize{1040.0f, 300.0f};
// Player 1's pad just above the bottom banner (a 320 x 50 banner across the
// width is 169 units tall); player 2's is mirrored to the top.
constexpr glm::vec2 kPadPlace{0.0f, -640.0f};

const glm::vec4 kButtonFace{0.96f, 0.94f, 0.88f, 1.0f};
const glm::vec4 kOkColor{0.20f, 0.75f, 0.30f, 1.0f};
const glm::vec4 kNgColor{0.85f, 0.22f, 0.22f, 1.0f};
const glm::vec4 kX5Color{0.98f, 0.72f, 0.10f, 1.0f};
// The meter's empty track: a light, see-through groove.
const glm::vec4 kMeterTrack{0.98f, 0.95f, 0.86f, 0.22f};
const glm::vec4 kKeyColor{0.45f, 0.42f, 0.50f, 1.0f};

// Each kind is told apart by its shape and its symbol as well as its colour:
// OK a green circle, NG a red square with a cross, X5 a gold star.
struct Kind {
    const char* name;
    glm::vec4 color;
    ImageShape shape;
    const char* picture;
    float size;       // share of the button
    const char* mark; // the symbol on it
    float markSize;   // canvas units
    float markY;      // canvas units from the image's centre
};

constexpr float kKindSize = 0.7f;

const Kind kKinds[] = {
    {"Image_ok", kOkColor, ImageShape::Circle, "", kKindSize, "OK", 64.0f, 0.0f},
    {"Image_ng", kNgColor, ImageShape::Rectangle, "", kKindSize * 0.9f, "×", 120.0f, 4.0f},
    {"Image_x5", kX5Color, ImageShape::Picture, "star", kKindSize * 1.12f, "×5", 62.0f, -6.0f},
};

void AddKindImage(GameObject& button, const Kind& kind) {
    GameObject& image =
        AddUi(button, kind.name, glm::vec2(kButtonSize * kind.size), {0.0f, 0.0f}, false);
    Image& look = AddImage(image, kind.color, kind.shape);
    look.picture = kind.picture;
    Text& mark =
        AddText(image, "Text", {0.0f, kind.markY}, kind.markSize, glm::vec4(1.0f), kind.mark);
    mark.outline = true;
    image.SetActive(false);
}

} // namespace

Template ControllerPopupPrefab() {
    return Template{
        "ControllerPopup", [](GameObject& pad) {
            pad.SetLocalPosition(glm::vec3(kPadPlace, 0.0f));
            pad.AddComponent<UiRect>(kPadSize).raycastTarget = false;
            Scene& scene = pad.GetScene();

            GameObject& base = AddUi(pad, "Image_level_base", kMeterSize, {0.0f, kMeterY}, false);
            AddImage(base, kMeterTrack, ImageShape::RoundedRectangle);
            GameObject& meter = AddUi(base, "Image_level_meter", kMeterSize, {0.0f, 0.0f}, false);
            Image& fill = AddImage(meter, {1.0f, 0.55f, 0.1f, 1.0f}, ImageShape::RoundedRectangle);
            fill.fillMethod = FillMethod::Horizontal;
            fill.fillAmount = 0.0f;
            GameObject& label =
                AddUi(base, "Text_level_meter", {300.0f, 60.0f}, {0.0f, 56.0f}, false);
            label.AddComponent<Text>().fontSize = 40.0f;

            auto& controller = pad.AddComponent<PlayerController>();
            for (int i = 0; i < PlayerController::MAX_BUTTON; ++i) {
                const float x = (static_cast<float>(i) - 1.5f) * kButtonSpacing;
                GameObject& button = AddUi(pad, ("Button_" + std::to_string(i + 1)).c_str(),
                                           glm::vec2(kButtonSize), {x, kButtonRowY}, true);
                AddImage(button, kButtonFace, ImageShape::RoundedRectangle);
                Button& b = button.AddComponent<Button>();
                button.AddComponent<PointerTrigger>();
                for (const Kind& kind : kKinds)
                    AddKindImage(button, kind);
                // The key that presses it on a desktop keyboard, in the corner;
                // the window fills in the key names where there is a keyboard.
                Text& key = AddText(button, "Text_key",
                                    {kButtonSize * 0.5f - 26.0f, -kButtonSize * 0.5f + 24.0f},
                                    30.0f, kKeyColor);
                key.Object().GetComponent<UiRect>()->size = {44.0f, 40.0f};
                controller.PadButtons.push_back(scene.RefTo(b));
            }

            // Laid over the buttons, last so that it is on top.
            GameObject& panel = AddUi(pad, "InvalidPanel", kPadSize, {0.0f, 0.0f}, true);
            AddImage(panel, {0.0f, 0.0f, 0.0f, 0.45f}, ImageShape::RoundedRectangle);
            panel.SetActive(false);
            controller.InvalidPanel = scene.RefTo(panel);
        }};
}

} // namespace bopple
