#pragma once
// Conversions between GLM and Bullet values. Only the physics files include
// Bullet; the rest of the engine sees GLM.
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace bopple {

inline btVector3 ToBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

inline btQuaternion ToBullet(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// Zeroes the components of `v` along the axes that `factor` locks.
inline glm::vec3 MaskLocked(const glm::vec3& v, const glm::vec3& factor) {
    return glm::vec3(factor.x == 0.0f ? 0.0f : v.x, factor.y == 0.0f ? 0.0f : v.y,
                     factor.z == 0.0f ? 0.0f : v.z);
}

inline bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFinite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace bopple
