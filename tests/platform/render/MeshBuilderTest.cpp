// The shape builders: smooth normals that match the surface, outward
// winding, and the extents asked for.
#include "platform/render/MeshBuilder.h"
#include "MeshChecks.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace bopple::test {
namespace {

// Signed distance to a rounded rectangle's outline: negative inside, 0 on it, positive outside. q
// is measured from the rectangle shrunk by r. With half (0.45, 0.15) and r 0.12, the point (0.45,
// 0) gives q = (0.12, -0.03), so 0.12 + 0 - 0.12 = 0; the sharp corner (0.45, 0.15) gives about
// 0.05, outside.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p) - half + r;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

TEST(MeshBuilder, RadialSurfaceOfConstantRadiusIsASphereWithTrueNormals) {
    for (GridGather gather : {GridGather{}, GridGather{0.55f, 0.45f}}) {
        const MeshData sphere =
            BuildRadialSurface([](const glm::vec3&) { return 2.0f; }, 32, 24, gather);
        EXPECT_EQ(MeshFault(sphere), "");
        for (const MeshVertex& v : sphere.vertices) {
            ASSERT_NEAR(glm::length(v.position), 2.0f, 1e-4f);
            // Dividing by the radius gives the true unit normal; 0.9999 allows an angle of about
            // 0.8 degrees.
            ASSERT_GT(glm::dot(v.normal, v.position / 2.0f), 0.9999f);
        }
    }
}

TEST(MeshBuilder, RadialSurfaceNormalsFollowABump) {
    // A ridge round the equator: its upper flank faces up and out.
    const auto ridge = [](const glm::vec3& d) {
        // The radius is 1.3 at the equator and falls towards 1 at the poles; at d.y = 0.2 it is
        // about 1.13.
        return 1.0f + 0.3f * std::exp(-d.y * d.y * 20.0f);
    };
    const MeshData mesh = BuildRadialSurface(ridge, 48, 48);
    EXPECT_EQ(MeshFault(mesh), "");
    bool sawFlank = false;
    for (const MeshVertex& v : mesh.vertices) {
        const glm::vec3 d = glm::normalize(v.position);
        // The ridge falls most steeply near d.y = 0.16, so this band lies on the flank. On a plain
        // sphere normal.y would equal d.y. The flag keeps the test from passing when no vertex
        // lands in the band.
        if (d.y > 0.15f && d.y < 0.3f) {
            sawFlank = true;
            ASSERT_GT(v.normal.y, d.y + 0.1f) << "the flank leans up more than a sphere would";
        }
    }
    EXPECT_TRUE(sawFlank);
}

TEST(MeshBuilder, GatheredGridIsDenserAtTheFrontThanAtTheBack) {
    const MeshData mesh =
        BuildRadialSurface([](const glm::vec3&) { return 1.0f; }, 32, 24, GridGather{0.55f, 0.45f});
    // The shortest edge on the equator near +z against the one near -z.
    float front = 10.0f, back = 10.0f;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const glm::vec3 a = mesh.vertices[mesh.indices[t + e]].position;
            const glm::vec3 b = mesh.vertices[mesh.indices[t + (e + 1) % 3]].position;
            const float length = glm::distance(a, b);
            // Edges of no length would make the shortest one 0, and edges off the equator shrink
            // towards the poles whatever the gathering, so both are left out.
            if (length < 1e-6f || std::abs(a.y) > 0.05f || std::abs(b.y) > 0.05f)
                continue;
            if (a.z > 0.9f && b.z > 0.9f)
                front = std::min(front, length);
            if (a.z < -0.9f && b.z < -0.9f)
                back = std::min(back, length);
        }
    EXPECT_LT(front * 2.0f, back);
}

TEST(MeshBuilder, EllipsoidHasTheRadiiAskedFor) {
    const MeshData mesh = BuildEllipsoid({1.5f, 0.5f, 0.75f}, 24, 12);
    EXPECT_EQ(MeshFault(mesh), "");
    const glm::vec3 high = mesh.BoundsMax(), low = mesh.BoundsMin();
    EXPECT_NEAR(high.x, 1.5f, 1e-3f);
    EXPECT_NEAR(low.y, -0.5f, 1e-3f);
    EXPECT_NEAR(high.z, 0.75f, 1e-3f);
}

TEST(MeshBuilder, RoundedSlabStaysInsideItsRoundedOutline) {
    const glm::vec2 half{0.45f, 0.15f};
    const MeshData slab = BuildRoundedSlab(half, 0.12f, 0.03f, 0.012f, 8, 3);
    EXPECT_EQ(MeshFault(slab), "");
    for (const MeshVertex& v : slab.vertices) {
        // The slab lies in the xz plane, so z takes the place of the outline's y. Half of the 0.03
        // thickness gives the 0.015 limit below.
        ASSERT_LE(RoundedBoxDistance({v.position.x, v.position.z}, half, 0.12f), 1e-4f);
        ASSERT_LE(std::abs(v.position.y), 0.015f + 1e-5f);
        ASSERT_EQ(v.uv, glm::vec2(v.position.x, v.position.z));
    }
    // Staying inside would hold for a slab that is too small as well, so the extents must also be
    // reached.
    EXPECT_NEAR(slab.BoundsMax().x, half.x, 1e-4f);
    EXPECT_NEAR(slab.BoundsMin().z, -half.y, 1e-4f);
}

TEST(MeshBuilder, TubeIsOpenWithItsWallShowing) {
    const MeshData tube = BuildTube(2.0f, {0.1f, 0.2f}, 0.8f, 16);
    EXPECT_EQ(MeshFault(tube), "");
    // The length of 2 is centred on the origin, so the end lies at z = 1.
    EXPECT_NEAR(tube.BoundsMax().z, 1.0f, 1e-5f);
    EXPECT_NEAR(tube.BoundsMax().x, 0.1f, 1e-5f);
    EXPECT_NEAR(tube.BoundsMax().y, 0.2f, 1e-5f);
    // Nothing on the axis: the ends are rings, not caps.
    for (const MeshVertex& v : tube.vertices)
        ASSERT_GT(glm::length(glm::vec2(v.position.x / 0.1f, v.position.y / 0.2f)), 0.79f);
}

TEST(MeshBuilder, TorusAndInsideCylinder) {
    const MeshData ring = BuildTorus({0.5f, 0.5f}, 0.1f, 24, 8);
    EXPECT_EQ(MeshFault(ring), "");
    for (const MeshVertex& v : ring.vertices) {
        const glm::vec2 r{v.position.x, v.position.y};
        // The nearest point on the ring's centre circle, of radius 0.5 in the xy plane, must be
        // one tube radius away.
        ASSERT_NEAR(glm::distance(glm::vec3(glm::normalize(r) * 0.5f, 0.0f), v.position), 0.1f,
                    1e-4f);
    }
    const MeshData wall = BuildInsideCylinder(3.0f, -1.0f, 2.0f, 24);
    // MeshFault only compares triangles with their own normals, so it would accept a wall turned
    // wholly outward; the loop below checks the direction itself.
    EXPECT_EQ(MeshFault(wall), "");
    for (const MeshVertex& v : wall.vertices)
        ASSERT_LT(glm::dot(v.normal, glm::vec3(v.position.x, 0, v.position.z)), 0.0f)
            << "seen from inside";
}

TEST(MeshBuilder, TransformKeepsTrianglesOutwardEvenWhenMirrored) {
    MeshData mesh = BuildEllipsoid({1.0f, 2.0f, 3.0f}, 16, 12);
    // Mirroring one axis reverses the winding, so the triangles must be turned back to agree with
    // their normals. The y radius becomes 2 * 0.5 = 1.
    TransformMesh(mesh, glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 0.5f, 1.0f)));
    EXPECT_EQ(MeshFault(mesh), "");
    EXPECT_NEAR(mesh.BoundsMax().y, 1.0f, 1e-4f);
}

TEST(MeshBuilder, OrientTrianglesTurnsWhatWindsInward) {
    MeshData mesh = BuildEllipsoid(glm::vec3(1.0f), 12, 8);
    // A step of six indices takes every second triangle; swapping two of its corners reverses it.
    // The good ones in between must come through unturned.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 6)
        std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    EXPECT_NE(MeshFault(mesh), "");
    OrientTriangles(mesh);
    EXPECT_EQ(MeshFault(mesh), "");
}

TEST(MeshBuilder, AppendMovesTheOtherMeshsIndices) {
    MeshData a = BuildEllipsoid(glm::vec3(1.0f), 8, 6);
    const MeshData b = BuildEllipsoid(glm::vec3(2.0f), 8, 6);
    const std::size_t before = a.vertices.size();
    a.Append(b);
    EXPECT_EQ(a.vertices.size(), before + b.vertices.size());
    // Both meshes have the same grid, so indices left unmoved would still be in range and wind
    // outward on the first mesh; MeshFault alone would not notice.
    EXPECT_EQ(a.indices.back(), b.indices.back() + before);
    EXPECT_EQ(MeshFault(a), "");
}

} // namespace
} // namespace bopple::test
