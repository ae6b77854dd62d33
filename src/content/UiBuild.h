#pragma once
// Small helpers for laying out UI objects in canvas units: what a scene
// editor's "add image / add text / add button" does.
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "text/LocalText.h"

#include <string>

#include <glm/glm.hpp>

namespace bopple {

class Button;
class GameObject;

// A UI object under `parent` at `at` (canvas units), with a rect of `size`.
GameObject& AddUi(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 at,
                  bool raycastTarget = false);
Image& AddImage(GameObject& object, glm::vec4 color,
                ImageShape shape = ImageShape::RoundedRectangle);
// A text object.
Text& AddText(GameObject& parent, const std::string& name, glm::vec2 at, float fontSize,
              glm::vec4 color = glm::vec4(1.0f), const std::string& text = "");
// A text object shown in the device's language: `text` has one string for
// each of the game's languages.
GameObject& AddLocalizedText(GameObject& parent, const std::string& name, glm::vec2 at,
                             float fontSize, const LocalText& text,
                             glm::vec4 color = glm::vec4(1.0f));
// A rounded button with a face colour and a caption in the game's languages.
Button& AddButton(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 at,
                  glm::vec4 face, const LocalText& caption, float fontSize = 64.0f);

namespace palette {
inline const glm::vec4 kCream{0.98f, 0.95f, 0.86f, 1.0f};
inline const glm::vec4 kInk{0.16f, 0.12f, 0.20f, 1.0f};
inline const glm::vec4 kOrange{1.0f, 0.55f, 0.12f, 1.0f};
inline const glm::vec4 kPink{0.96f, 0.36f, 0.55f, 1.0f};
inline const glm::vec4 kSky{0.30f, 0.70f, 0.96f, 1.0f};
inline const glm::vec4 kGrass{0.32f, 0.78f, 0.38f, 1.0f};
inline const glm::vec4 kGrey{0.55f, 0.55f, 0.60f, 1.0f};
inline const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
} // namespace palette

} // namespace bopple
