#pragma once
// A mesh as plain data, before it reaches the GPU: vertices with smooth
// normals, a texture coordinate and a colour that tints the material, and
// triangles as index triples. Triangles wind so that the cross product of
// their first two edges points the way the normals do: to the side seen.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace bopple {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec3 color{1.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Appends `other`, its indices moved past ours.
    void Append(const MeshData& other);
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
};

// How the renderer treats a mesh beyond drawing it.
struct MeshLook {
    // Painted detail the shaders add to the mesh, whatever its material:
    // one of the patterns the renderer was given (Looks.h), 0 none.
    int pattern = 0;
    // Drawn first, under everything, without writing depth: the ground and
    // what stands round the scene, whose origin is the top face that takes
    // the blob shadows.
    bool backdrop = false;
    // Backdrops are layered in this order (the farthest under the rest);
    // the renderer draws the last first, so that depth spares what it hides.
    int backdropOrder = 0;
    // The backdrop's top face as a rounded rectangle about its origin: half
    // width, half length and corner radius. Blob shadows stay on it.
    glm::vec3 backdropShape{0.0f};
    // A rounded rectangle the pattern is drawn to, in the mesh's units:
    // half width, half length (along z, or y for the plate) and corner radius.
    glm::vec3 patternShape{0.0f};
    // A soft round shadow on the backdrop: its radius in the mesh's x and z
    // (zero: none). An elongated shadow has a different z half length.
    glm::vec2 blobHalfSize{0.0f};
    // A finer mesh of the same shape, drawn instead when the mesh is seen
    // close up: its radius (in the mesh's units) covering more than
    // `closeUpFraction` of half the view's height.
    std::string closeUpMesh;
    float closeUpRadius = 1.0f;
    float closeUpFraction = 0.12f;
};

struct NamedMesh {
    std::string name;
    MeshData data;
    MeshLook look;
};

} // namespace bopple
