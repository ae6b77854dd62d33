#pragma once
// Turns its object about its own z axis at a steady rate, frame by frame (a
// screen's rays of light).
#include "platform/scene/Component.h"

namespace bopple {

class Spin : public Component {
public:
    float degreesPerSecond = 10.0f;
    void Update(float delta) override;
};

} // namespace bopple
