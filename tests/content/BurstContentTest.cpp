// The burst's look as the content builds it: each variant's emitters, the
// left and right ones of a pair mirror images of each other.
#include "content/BurstContent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

namespace bopple::test {
namespace {

// Everything an emitter is given, with its object's place, as text.
std::string Describe(const GameObject& object, bool mirrored) {
    const ParticleEmitter* e = object.GetComponent<ParticleEmitter>();
    if (!e)
        return "no emitter";
    const float flip = mirrored ? -1.0f : 1.0f;
    const glm::vec3 at = object.LocalPosition();
    std::ostringstream out;
    // Enough digits that two floats print alike only when they are equal.
    out << std::setprecision(9);
    out << flip * at.x << ' ' << at.y << ' ' << at.z << " | " << flip * e->direction.x << ' '
        << e->direction.y << ' ' << e->direction.z << " | " << e->color.x << ' ' << e->color.y
        << ' ' << e->color.z << ' ' << e->color.w << " | " << e->rate << ' ' << e->burst << ' '
        << e->burstCount << ' ' << e->lifetime << ' ' << e->speed << ' ' << e->spread << ' '
        << e->size << ' ' << e->gravity << ' ' << e->stretch << ' ' << e->drag << ' ' << e->grow
        << ' ' << e->darken << ' ' << e->rateDecay << ' ' << e->rateFloor << " | "
        << object.Parent()->Name() << ' ' << object.ActiveSelf();
    return out.str();
}

void Collect(const GameObject& object, std::vector<const GameObject*>& emitters) {
    if (object.GetComponent<ParticleEmitter>())
        emitters.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Collect(object.Child(i), emitters);
}

TEST(BurstContent, TheLeftAndRightPiecesOfAPairAreMirrorImages) {
    TestWorld world;
    GameObject& canvas = world.scene.CreateObject("Canvas");
    GameObject& look = BuildBurstLook(world.scene, canvas);
    std::vector<const GameObject*> emitters;
    Collect(look, emitters);
    int pairs = 0;
    for (const GameObject* left : emitters) {
        const std::string& name = left->Name();
        if (name.size() < 2 || name.substr(name.size() - 2) != "_l")
            continue;
        const GameObject* right =
            left->Parent()->FindChildByText(name.substr(0, name.size() - 2) + "_r");
        ASSERT_NE(right, nullptr) << name;
        EXPECT_EQ(Describe(*left, true), Describe(*right, false)) << name;
        EXPECT_NE(left->LocalPosition().x, right->LocalPosition().x)
            << name << " is off the middle";
        ++pairs;
    }
    EXPECT_EQ(pairs, 2) << "the fountains of a double nosebleed and the streams of tears";
}

} // namespace
} // namespace bopple::test
