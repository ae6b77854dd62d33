#pragma once
// The pixels of a viewport that some drawn things can reach: each thing is
// given as a box in the world (or a box in its own space with its world
// matrix), and the rect grows to hold its projection. A box that reaches
// behind the eye makes the rect the whole viewport, since where its corners
// land then says nothing about where it shows.
#include "platform/render/Viewport.h"

#include <glm/glm.hpp>

namespace bopple {

class ScreenBounds {
public:
    ScreenBounds(const glm::mat4& viewProjection, const Viewport& viewport);

    // False when the box lies wholly outside the view, so that it draws no
    // pixel; true (and the rect grown) otherwise.
    bool AddBox(const glm::mat4& model, const glm::vec3& low, const glm::vec3& high);
    bool AddBox(const glm::vec3& centre, float halfSize) {
        return AddBox(glm::mat4(1.0f), centre - halfSize, centre + halfSize);
    }
    // A flat quad: `centre` plus or minus each of its two half extents.
    bool AddQuad(const glm::vec3& centre, const glm::vec3& halfA, const glm::vec3& halfB);

    // The rect within the viewport, `margin` pixels wider on every side (for
    // smoothed edges and rounding); empty (zero width) when nothing was added.
    Viewport Rect(int margin) const;

private:
    glm::mat4 viewProjection_;
    Viewport viewport_;
    glm::vec2 low_{0.0f}, high_{0.0f}; // normalised device coordinates
    bool any_ = false;
    bool whole_ = false;
};

} // namespace bopple
