#pragma once
// A UI image: a colour with alpha over a shape or a picture, and a fill
// amount for meters.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace bopple {

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Picture };
enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Component {
public:
    glm::vec4 color{1.0f};
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    ImageShape shape = ImageShape::Rectangle;
    // For ImageShape::Picture: the name of the picture (drawn by the renderer).
    std::string picture;
};

} // namespace bopple
