#pragma once
// Keeps a popup's portrait on the head the popup styles (the face select's
// or the opponent popup's `face`), whichever head that is now.
#include "platform/scene/Component.h"

namespace bopple {

class FacePortrait : public Component {
public:
    void Update(float delta) override;
};

} // namespace bopple
