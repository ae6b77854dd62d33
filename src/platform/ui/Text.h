#pragma once
// A UI text: the string, its colour with alpha, its size and alignment.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace bopple {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    // Sets the string; the change is reported in the trace as a `text` event.
    void SetText(std::string value);
    const std::string& GetText() const { return text_; }

    glm::vec4 color{1.0f};
    float fontSize = 48.0f;
    TextAlign align = TextAlign::Center;
    bool outline = false;

private:
    std::string text_;
};

} // namespace bopple
