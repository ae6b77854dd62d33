// The game's meshes: all there, well formed, and of the sizes the scene's
// objects are placed for.
#include "content/GameMeshes.h"
#include "content/Looks.h"
#include "platform/render/MeshChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace bopple::test {
namespace {

const std::map<std::string, NamedMesh>& Meshes() {
    static const std::map<std::string, NamedMesh> meshes = [] {
        std::map<std::string, NamedMesh> byName;
        for (NamedMesh& m : BuildGameMeshes())
            byName.emplace(m.name, std::move(m));
        return byName;
    }();
    return meshes;
}

const MeshData& Mesh(const std::string& name) {
    return Meshes().at(name).data;
}

TEST(GameMeshes, EveryNameTheSceneUsesIsThereAndWellFormed) {
    for (const char* name : {"head", "eye", "cheek", "mouth", "ball", "straw", "marker",
                             "warning_plate", "table", "backdrop"}) {
        ASSERT_TRUE(Meshes().count(name)) << name;
        EXPECT_EQ(MeshFault(Mesh(name)), "") << name;
    }
    EXPECT_EQ(Meshes().size(), BuildGameMeshes().size()) << "names are unique";
}

struct Extent {
    const char* mesh;
    glm::vec3 low, high;
    float tolerance;
};

TEST(GameMeshes, SizesMatchThePlacesTheSceneGivesThem) {
    const Extent extents[] = {
        {"eye", glm::vec3(-1.1f), glm::vec3(1.1f), 1e-3f},
        {"cheek", glm::vec3(-1.6f), glm::vec3(1.6f), 1e-3f},
        {"ball", glm::vec3(-0.5f), glm::vec3(0.5f), 1e-3f}, // unit diameter
        // 0.9 by 0.3 lying in the object's xz plane, its face at y = 0 and
        // its back below: the label 1 cm above it shows.
        {"warning_plate", {-0.45f, -0.03f, -0.15f}, {0.45f, 0.0f, 0.15f}, 1e-3f},
        // The table's top face is its origin; everything else is below.
        {"table", {-2.6f, -0.14f, -4.05f}, {2.6f, 0.0f, 4.05f}, 1e-3f},
    };
    for (const Extent& e : extents) {
        const MeshData& mesh = Mesh(e.mesh);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.BoundsMin()[axis], e.low[axis], e.tolerance) << e.mesh << axis;
            EXPECT_NEAR(mesh.BoundsMax()[axis], e.high[axis], e.tolerance) << e.mesh << axis;
        }
    }
}

TEST(GameMeshes, HeadIsRoundAboutTenAcrossWithEarsAndANose) {
    const MeshData& head = Mesh("head");
    const glm::vec3 low = head.BoundsMin(), high = head.BoundsMax();
    EXPECT_NEAR(high.y - low.y, 10.4f, 0.6f);
    EXPECT_NEAR(high.z - low.z, 10.8f, 0.8f);
    // The ears stand out at the sides, the nose at the front.
    const auto farthest = [&](glm::vec3 direction) {
        return *std::max_element(head.vertices.begin(), head.vertices.end(),
                                 [&](const MeshVertex& a, const MeshVertex& b) {
                                     return glm::dot(a.position, direction) <
                                            glm::dot(b.position, direction);
                                 });
    };
    const MeshVertex nose = farthest({0, 0, 1});
    EXPECT_NEAR(nose.position.x, 0.0f, 0.3f);
    EXPECT_GT(nose.position.z, 5.5f);
    EXPECT_LT(nose.position.y, 0.5f);
    for (float side : {-1.0f, 1.0f}) {
        const MeshVertex ear = farthest({side, 0, 0});
        EXPECT_GT(std::abs(ear.position.x), 5.2f);
        EXPECT_NEAR(ear.position.y, -0.2f, 1.0f);
        EXPECT_LT(ear.position.z, 0.5f) << "behind the face";
    }
    // The skull between them is rounder than either: its radius changes little.
    for (const glm::vec3 d : {glm::vec3(0, 1, 0), glm::normalize(glm::vec3(0, 1, -1)),
                              glm::normalize(glm::vec3(1, 1, 0)), glm::vec3(0, 0, -1)})
        EXPECT_NEAR(HeadRadius(d), 5.1f, 0.3f);
}

TEST(GameMeshes, FaceDetailIsTintedRosy) {
    const MeshData& head = Mesh("head");
    glm::vec3 noseTint{1.0f}, crownTint{0.0f};
    float bestNose = -1e9f, bestCrown = -1e9f;
    for (const MeshVertex& v : head.vertices) {
        if (v.position.z > bestNose) {
            bestNose = v.position.z;
            noseTint = v.color;
        }
        if (v.position.y > bestCrown) {
            bestCrown = v.position.y;
            crownTint = v.color;
        }
    }
    EXPECT_EQ(crownTint, glm::vec3(1.0f));
    EXPECT_LT(noseTint.y, 0.9f);
    EXPECT_GT(noseTint.x, noseTint.y);
}

TEST(GameMeshes, StrawIsFiveMetresLongAndRoundInTheWorld) {
    // The straw object's scale turns the mesh into the world's straw.
    const MeshData& straw = Mesh("straw");
    const glm::vec3 high = straw.BoundsMax() * kStrawObjectScale;
    const glm::vec3 low = straw.BoundsMin() * kStrawObjectScale;
    EXPECT_NEAR(high.z - low.z, 5.1f, 1e-3f);
    EXPECT_NEAR(high.x, 0.04f, 1e-4f);
    EXPECT_NEAR(high.y, 0.04f, 1e-4f);
    // The marker's band goes round it, snugly.
    float inner = 1e9f, outer = 0.0f;
    for (const MeshVertex& v : Mesh("marker").vertices) {
        const float r = glm::length(glm::vec2(v.position * kStrawObjectScale));
        inner = std::min(inner, r);
        outer = std::max(outer, r);
    }
    EXPECT_GT(inner, 0.04f);
    EXPECT_LT(inner, 0.06f);
    EXPECT_LT(outer, 0.1f);
}

TEST(GameMeshes, WarningPlateFacesUp) {
    // Its object is turned about y only, so its face stays up to the camera.
    int facing = 0;
    for (const MeshVertex& v : Mesh("warning_plate").vertices)
        if (v.position.y > -1e-4f)
            facing += v.normal.y > 0.999f;
    EXPECT_GT(facing, 10);
}

TEST(GameMeshes, LooksTellTheRendererWhatToDo) {
    const auto look = [](const char* name) {
        return Meshes().at(name).look;
    };
    EXPECT_EQ(look("eye").pattern, MeshPattern::Eye);
    EXPECT_EQ(look("warning_plate").pattern, MeshPattern::Plate);
    EXPECT_TRUE(look("table").backdrop);
    EXPECT_TRUE(look("backdrop").backdrop);
    EXPECT_LT(look("backdrop").backdropOrder, look("table").backdropOrder) << "wall first";
    EXPECT_EQ(look("table").backdropShape, glm::vec3(2.6f, 4.05f, 1.1f));
    // Round blobs under the head and the ball, a long one under the straw,
    // none under the face's parts.
    EXPECT_EQ(look("head").blobHalfSize, glm::vec2(5.0f));
    EXPECT_EQ(look("ball").blobHalfSize, glm::vec2(0.5f));
    EXPECT_GT(look("straw").blobHalfSize.y, 10.0f * look("straw").blobHalfSize.x);
    for (const char* part : {"eye", "cheek", "mouth", "marker", "warning_plate"})
        EXPECT_EQ(look(part).blobHalfSize.x, 0.0f) << part;
}

} // namespace
} // namespace bopple::test
