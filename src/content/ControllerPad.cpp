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
#include "presentation/PadLook.h"

#include <string>

namespace bopple {

namespace {

// Layout in canvas units, relative to the pad's centre.
constexpr float kButtonSize = 184.0f;
constexpr float kButtonSpacing = 236.0f;
constexpr float kButtonRowY = -20.0f;
// Just over the buttons, as low as it goes: the meter covers no more than
// the back of the player's head.
constexpr glm::vec2 kMeterSize{920.0f, 72.0f};
constexpr float kMeterY = 114.0f;
constexpr float kMeterOutline = 6.0f;
constexpr glm::vec2 kPadSize{1040.0f, 320.0f};
// The cover over the computer's buttons leaves the meter bright.
constexpr glm::vec2 kCoverSize{1040.0f, 214.0f};
// Player 1's pad well above the bottom banner (a 320 x 50 banner across the
// width is 169 units tall), so that a mashing thumb lands on a button and
// not on the banner (its keys' lips and shadows 40 units clear of it at
// least); player 2's is mirrored to the top.
constexpr glm::vec2 kPadPlace{0.0f, -612.0f};

const glm::vec4 kButtonFace{0.96f, 0.94f, 0.88f, 1.0f};
const glm::vec4 kOkColor{0.20f, 0.75f, 0.30f, 1.0f};
const glm::vec4 kNgColor{0.85f, 0.22f, 0.22f, 1.0f};
const glm::vec4 kX5Color{0.98f, 0.72f, 0.10f, 1.0f};
// The meter's empty track: a dark groove with a light rim.
const glm::vec4 kMeterTrack{0.10f, 0.08f, 0.14f, 0.75f};
const glm::vec4 kMeterRim{0.98f, 0.95f, 0.86f, 1.0f};
// Each player's meter colour: player 1 orange, player 2 sky blue.
const glm::vec4 kPlayerMeter[2] = {{1.0f, 0.55f, 0.1f, 1.0f}, {0.25f, 0.72f, 1.0f, 1.0f}};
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

            // Behind the meter: the glow of a nearly full meter, then the rim.
            GameObject& glow = AddUi(pad, "Image_level_glow", kMeterSize + glm::vec2(48.0f),
                                     {0.0f, kMeterY}, false);
            AddImage(glow, kPlayerMeter[0], ImageShape::RoundedRectangle);
            glow.SetActive(false);
            AddImage(AddUi(pad, "Image_level_rim", kMeterSize + glm::vec2(2.0f * kMeterOutline),
                           {0.0f, kMeterY}, false),
                     kMeterRim, ImageShape::RoundedRectangle);
            GameObject& base = AddUi(pad, "Image_level_base", kMeterSize, {0.0f, kMeterY}, false);
            AddImage(base, kMeterTrack, ImageShape::RoundedRectangle);
            GameObject& meter = AddUi(base, "Image_level_meter", kMeterSize, {0.0f, 0.0f}, false);
            Image& fill = AddImage(meter, kPlayerMeter[0], ImageShape::RoundedRectangle);
            fill.fillMethod = FillMethod::Horizontal;
            fill.fillAmount = 0.0f;
            // The goal at the full end: a bright post standing out of the meter.
            GameObject& goal = AddUi(base, "Image_level_goal", {14.0f, kMeterSize.y + 36.0f},
                                     {0.5f * kMeterSize.x - 7.0f, 0.0f}, false);
            AddImage(goal, kMeterRim, ImageShape::RoundedRectangle);
            Text* goalText =
                AddLocalizedText(base, "Text_level_goal", {0.5f * kMeterSize.x - 70.0f, 58.0f},
                                 34.0f, LocalText{"ゴール", "GOAL"}, kMeterRim)
                    .GetComponent<Text>();
            goalText->outline = true;
            GameObject& label =
                AddUi(base, "Text_level_meter", {300.0f, 60.0f}, {0.0f, 64.0f}, false);
            Text& labelText = label.AddComponent<Text>();
            labelText.fontSize = 40.0f;
            labelText.outline = true;

            auto& controller = pad.AddComponent<PlayerController>();
            PadLook& look = pad.AddComponent<PadLook>();
            look.colors = {kPlayerMeter[0], kPlayerMeter[1]};
            look.fill = scene.RefTo(meter);
            look.glow = scene.RefTo(glow);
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
                look.keys.push_back(scene.RefTo(key.Object()));
            }

            // Laid over the buttons, last so that it is on top.
            GameObject& panel = AddUi(pad, "InvalidPanel", kCoverSize, {0.0f, kButtonRowY}, true);
            AddImage(panel, {0.0f, 0.0f, 0.0f, 0.45f}, ImageShape::RoundedRectangle);
            panel.SetActive(false);
            controller.InvalidPanel = scene.RefTo(panel);
            look.cover = scene.RefTo(panel);
        }};
}

} // namespace bopple
