/*
 * Turns an object's placement and its optional lens into the view to draw. Without a lens, or with
 * nothing to frame, it answers early with the object's own axes. Otherwise field of view and
 * direction are blended by the same clamped amount, and up and right are rebuilt from the new
 * direction.
 */
#include "platform/render/Camera.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace bopple {

CameraPose PoseOf(const GameObject& camera, float aspect) {
    const Camera* lens = camera.GetComponent<Camera>();
    CameraPose pose;
    pose.eye = camera.Position();
    pose.forward = camera.Forward();
    pose.up = camera.Up();
    pose.right = camera.Right();
    pose.fieldOfView = lens ? lens->fieldOfView : 60.0f;
    if (!lens || lens->framing <= 0.0f)
        return pose;
    const glm::vec3 toSubject = lens->subject - pose.eye;
    const float distance = glm::length(toSubject);
    if (distance < 1e-4f || lens->subjectWidth <= 0.0f)
        return pose;
    const float t = std::min(lens->framing, 1.0f);
    // Radius 0.5, width 0.45 and distance 2 give a tangent of 0.556; over an aspect of 1.78 that
    // is a vertical view of about 34.7 degrees.
    const float halfWidth = std::atan(lens->subjectRadius / (lens->subjectWidth * distance));
    const float closeFov =
        glm::degrees(2.0f * std::atan(std::tan(halfWidth) / std::max(aspect, 1e-3f)));
    pose.fieldOfView =
        std::clamp(pose.fieldOfView + (closeFov - pose.fieldOfView) * t, 1.0f, 170.0f);
    const glm::vec3 forward = glm::normalize(glm::mix(pose.forward, toSubject / distance, t));
    // The camera's own roll is kept: its up, made square to the new view.
    glm::vec3 up = pose.up - forward * glm::dot(pose.up, forward);
    if (glm::length(up) < 1e-4f)
        return pose;
    up = glm::normalize(up);
    pose.forward = forward;
    pose.up = up;
    pose.shiftY = lens->subjectHeight * t;
    pose.right = glm::cross(up, forward);
    return pose;
}

} // namespace bopple
