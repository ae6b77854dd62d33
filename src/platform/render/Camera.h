#pragma once
// The scene camera: its object's pose is the view; a viewport rectangle in
// screen fractions (from the lower left corner) and a perspective lens.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace bopple {

struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
    bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
public:
    ViewportRect rect;
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.05f;
    float farClip = 100.0f;
    glm::vec4 background{0.12f, 0.10f, 0.16f, 1.0f};

    // A close-up lens: with `framing` above 0 the view turns toward
    // `subject` and narrows until a ball of `subjectRadius` about it spans
    // `subjectWidth` of the viewport's width; 1 is all the way, values in
    // between blend from the object's own view. The object's pose is not
    // changed.
    float framing = 0.0f;
    glm::vec3 subject{0.0f};
    float subjectRadius = 0.5f;
    float subjectWidth = 0.45f;
    // Where the subject lands on screen, up from the middle, as a fraction
    // of half the viewport's height.
    float subjectHeight = 0.0f;
};

// What a camera sees with its lens: the eye, the axes and the vertical
// field of view, in degrees.
struct CameraPose {
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float fieldOfView = 60.0f;
    // The picture moved up by this fraction of half its height (a lens shift).
    float shiftY = 0.0f;
};

class GameObject;
// The pose of the camera's object with its lens (and close-up) applied, for
// a viewport of `aspect` width over height.
CameraPose PoseOf(const GameObject& camera, float aspect);

} // namespace bopple
