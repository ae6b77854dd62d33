#pragma once
// Placeholder until the tween engine lands: keeps no tweens.
#include "platform/scene/ObjectId.h"

#include <cstddef>

namespace bopple {

class Scene;

class TweenRunner {
public:
    explicit TweenRunner(Scene& scene) : scene_(scene) {}
    void Advance(float /*delta*/) {}
    void StopAll(ObjectId /*target*/) {}
    std::size_t Count() const { return 0; }

private:
    [[maybe_unused]] Scene& scene_;
};

} // namespace bopple
