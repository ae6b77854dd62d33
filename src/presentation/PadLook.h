#pragma once
// A pad's look as the match goes: the level meter in its player's colour,
// glowing once it is nearly full, and the key hints hidden while the pad is
// covered (the computer plays it).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace bopple {

class GameObject;

class PadLook : public Component {
public:
    static constexpr float kGlowAbove = 0.8f;

    // Which player's pad (0 or 1); set when the pads are made.
    int player = 0;
    std::array<glm::vec4, 2> colors{glm::vec4(1.0f), glm::vec4(1.0f)};
    Ref<GameObject> fill;  // the meter's fill (an Image)
    Ref<GameObject> glow;  // behind the meter, shown past kGlowAbove
    Ref<GameObject> cover; // the pad's cover
    std::vector<Ref<GameObject>> keys;

    void Update(float delta) override;
};

} // namespace bopple
