#pragma once
// Rotations as Euler angles in degrees. Euler (x, y, z) turns first about z,
// then about x, then about y, each about the parent's fixed axes:
// q = qy * qx * qz. World space is left-handed (+x right, +y up, +z forward);
// the matrices are the usual ones, handedness only enters the view.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bopple {

glm::quat QuatFromEuler(const glm::vec3& degrees);

// Each angle in [0, 360).
glm::vec3 EulerFromQuat(const glm::quat& q);

// Wraps an angle into [0, 360).
float WrapDegrees(float degrees);

} // namespace bopple
