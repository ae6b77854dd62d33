/*
 * Steps the local z angle by rate times frame time, wrapped so it stays small: 355 plus 10 becomes
 * 5.
 */
#include "presentation/Spin.h"

#include "platform/scene/GameObject.h"

#include <cmath>

namespace bopple {

void Spin::Update(float delta) {
    glm::vec3 euler = Object().LocalEuler();
    euler.z = std::fmod(euler.z + degreesPerSecond * delta, 360.0f);
    Object().SetLocalEuler(euler);
}

} // namespace bopple
