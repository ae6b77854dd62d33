#pragma once
// Lays the object's shown children out in a row, centred on the object:
// each child's rect width apart plus `spacing`, so that hiding one closes
// the gap instead of leaving a hole.
#include "platform/scene/Component.h"

namespace bopple {

class RowLayout : public Component {
public:
    float spacing = 20.0f;

    // Places the children now (also done every frame).
    void Arrange();
    void Update(float delta) override;
};

} // namespace bopple
