#pragma once
// The warning label's pulse: every frame the label's mesh and its text take
// the current alpha, which then moves by 0.2 and turns back once it reaches
// 1 or 0. It is not clamped, so it swings a step past either end
// (1.0, 1.2, 1.0, 0.8, ..., 0, -0.2, 0, 0.2, ...).
#include "content/ScenePaths.h"
#include "platform/scene/Component.h"

#include <string_view>

namespace bopple {

class WarningProc : public Component {
public:
    // The child that holds the label's text.
    static constexpr ScenePath kLabelChildName = paths::kWarningLabel;
    static constexpr float constDelta = 0.2f;

    float alpha = 1.0f;
    float delta = 0.0f;

    void Start() override;
    void Update(float frameDelta) override;
};

} // namespace bopple
