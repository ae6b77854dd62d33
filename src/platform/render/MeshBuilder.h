#pragma once
// Shapes made in code, as mesh data with smooth normals.
#include "platform/render/MeshData.h"

#include <functional>

namespace bopple {

// How a latitude-longitude grid spends its lines: 0 evenly; toward 1 the
// longitudes gather at the front (+z) and the latitudes at the equator,
// where a face has its detail, and thin out at the back and the poles.
struct GridGather {
    float front = 0.0f;
    float equator = 0.0f;
};

// A closed surface seen whole from its centre: the point in each direction
// `d` (a unit vector) lies at `radius(d)`. Poles on the y axis, the seam at
// -z. Normals are taken from the surface itself, so bumps shade smoothly.
// `tint(point)` colours the vertices (white when empty).
MeshData BuildRadialSurface(const std::function<float(const glm::vec3&)>& radius, int slices,
                            int stacks, const GridGather& gather = {},
                            const std::function<glm::vec3(const glm::vec3&)>& tint = {});

// An ellipsoid with these radii about the origin.
MeshData BuildEllipsoid(const glm::vec3& radii, int slices, int stacks);

// A thin-walled tube along z, `length` long, of elliptical cross-section
// (radii in x and y), open at both ends with the wall showing.
MeshData BuildTube(float length, const glm::vec2& radii, float wallFraction, int segments);

// An open cylinder about the y axis from `bottom` to `top`, seen from
// inside (normals inward). Texture coordinates: the turn (0 to 1) and y.
MeshData BuildInsideCylinder(float radius, float bottom, float top, int segments);

// A ring about the z axis: a torus of these major radii (x, y) and minor radius.
MeshData BuildTorus(const glm::vec2& majorRadii, float minorRadius, int segments, int sides);

// A slab lying in the xz plane, centred on the origin: a rounded rectangle
// of half extents `halfSize` and corner radius `cornerRadius`, `thickness`
// high, with a rounded edge of radius `edgeRadius`. Texture coordinates are
// the x and z of each point.
MeshData BuildRoundedSlab(const glm::vec2& halfSize, float cornerRadius, float thickness,
                          float edgeRadius, int cornerSteps, int edgeSteps);

// Turns every triangle whose winding disagrees with its vertices' normals.
void OrientTriangles(MeshData& mesh);

// Moves, scales or turns a mesh in place; normals follow (inverse transpose).
void TransformMesh(MeshData& mesh, const glm::mat4& transform);

} // namespace bopple
