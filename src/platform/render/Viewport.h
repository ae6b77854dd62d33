#pragma once
// A rectangle of the window in pixels, GL's way: from the lower left corner.
namespace bopple {

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float Aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
    bool operator==(const Viewport&) const = default;
};

} // namespace bopple
