#pragma once
// What the face burst looks like on top of its rules: a white flash and a
// held frame on the hit, each variant's own spray of particles round the
// head, and a punchline that stays on screen until the next match. None of
// it changes when things happen; the burst's routine says when.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <array>
#include <string>

namespace bopple {

class GameObject;

class BurstLook : public Component {
public:
    static constexpr int kVariants = 9;
    // How long the frame holds on the hit, and how long the flash fades.
    static constexpr double kHoldSeconds = 0.1;
    static constexpr float kFlashSeconds = 0.3f;
    // The punchline lands this much bigger than it settles: the content
    // sizes and wraps each line to fit the screen's width at that scale.
    static constexpr float kPunchInScale = 1.3f;
    // A variant's particles shown only once the head is gone.

    // Set by the content: the full-screen flash, the punchline's label and,
    // per variant (index variant - 1), an object of particles placed at the
    // head (or not set).
    Ref<GameObject> flash;
    Ref<GameObject> punchline;
    std::array<Ref<GameObject>, kVariants> flair{};
    // Per variant, the punchline in English and in Japanese.
    struct Line {
        std::string english, japanese;
    };
    std::array<Line, kVariants> punchlines{};

    // The hit: flash, hold the frame.
    void Hit();
    // The variant's own effect begins at the head; `upsideDown` when the
    // close-up is rolled half round (the punchline reads the same way).
    void Begin(int variant, const GameObject& head, bool upsideDown);
    // The head has gone (burst or flown off): what is left behind shows.
    void HeadGone(int variant);
    // Everything hidden again (the screen is cleared for the next match).
    void Clear();
};

} // namespace bopple
