/*
 * Helpers that build UI objects on top of one another. AddUi creates the object with its rect,
 * AddText puts a text on such an object, AddLocalizedText gives that text its strings per
 * language, and AddButton joins a rect, an image and a localized caption. AddImage creates no
 * object but adds to the one it is given.
 */
#include "content/UiBuild.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "text/LocalizeUITextArea.h"

namespace bopple {

GameObject& AddUi(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 at,
                  bool raycastTarget) {
    GameObject& object = parent.GetScene().CreateObject(name, &parent);
    object.SetLocalPosition(glm::vec3(at, 0.0f));
    object.AddComponent<UiRect>(size).raycastTarget = raycastTarget;
    return object;
}

Image& AddImage(GameObject& object, glm::vec4 color, ImageShape shape) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.shape = shape;
    return image;
}

Text& AddText(GameObject& parent, const std::string& name, glm::vec2 at, float fontSize,
              glm::vec4 color, const std::string& text) {
    // The rect follows the font size, so a size of 64 gives 768 by 89.6 units. It is no raycast
    // target, so a button's caption leaves the raycast to the button's own rect.
    GameObject& object = AddUi(parent, name, {fontSize * 12.0f, fontSize * 1.4f}, at);
    Text& t = object.AddComponent<Text>();
    t.fontSize = fontSize;
    t.color = color;
    // AddLocalizedText passes no string and comes through here with an empty one, leaving the
    // words to its LocalizeUITextArea.
    if (!text.empty())
        t.SetText(text);
    return t;
}

GameObject& AddLocalizedText(GameObject& parent, const std::string& name, glm::vec2 at,
                             float fontSize, const LocalText& text, glm::vec4 color) {
    Text& shown = AddText(parent, name, at, fontSize, color);
    shown.Object().AddComponentWith<LocalizeUITextArea>([&](LocalizeUITextArea& l) {
        l.strEn = std::string(text.In(LanguageType::English));
        l.strJp = std::string(text.In(LanguageType::Japanese));
    });
    return shown.Object();
}

Button& AddButton(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 at,
                  glm::vec4 face, const LocalText& caption, float fontSize) {
    GameObject& object = AddUi(parent, name, size, at, true);
    AddImage(object, face);
    Button& button = object.AddComponent<Button>();
    // White captions with a dark outline read on every face colour.
    GameObject& label =
        AddLocalizedText(object, "Text", {0, 0}, fontSize, caption, glm::vec4(1.0f));
    label.GetComponent<Text>()->outline = true;
    return button;
}

} // namespace bopple
