/*
 * Builds a placement's matrix: a point is scaled first, then rotated, then moved.
 */
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace bopple {

glm::mat4 Transform::Matrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

} // namespace bopple
