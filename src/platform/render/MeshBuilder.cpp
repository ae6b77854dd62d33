/*
 * Generates the vertices and triangle indices of closed and open shapes, and edits finished
 * meshes. The builders lay out rows of vertices with their normals, join neighbouring rows into
 * triangles without caring about winding, and finish with OrientTriangles, which turns the
 * triangles to agree with the normals. Normals must therefore be right before that last step.
 * Surfaces given by direction share LatLongGrid, and shapes made of rings share AddGridTriangles.
 * Where a hard edge or a texture seam is wanted, vertices are repeated at the same place.
 */
#include "platform/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace bopple {

namespace {

constexpr float kPi = glm::pi<float>();

// The unit direction of a latitude-longitude grid point: poles on y, the
// seam (longitude 0) at -z, longitude pi at +z. The grid lines gather
// toward the front and the equator as `gather` asks.
glm::vec3 GridDirection(int slice, int stack, int slices, int stacks, const GridGather& gather) {
    const float s = static_cast<float>(stack) / static_cast<float>(stacks);
    const float t = static_cast<float>(slice) / static_cast<float>(slices);
    // The sine is zero at the poles and the equator, so those stay put while the rows between them
    // shift. With equator 0.4, a quarter of the way down moves from 0.785 to 0.985 radians, nearer
    // the equator at 1.571. The rows keep their order while the value stays between -1 and 1; the
    // same holds for `front` below, which pulls columns toward +z.
    const float theta = kPi * s + 0.5f * gather.equator * std::sin(2.0f * kPi * s);
    const float phi = 2.0f * kPi * t + gather.front * std::sin(2.0f * kPi * t);
    return {std::sin(theta) * std::sin(phi), std::cos(theta), -std::sin(theta) * std::cos(phi)};
}

// Joins rows + 1 rings, stored one after another from `first`, with two triangles a cell. With
// `wrap` the last column joins back to column 0; without it each ring must hold one extra vertex.
// For 4 wrapped columns and first 0, the last cell of row 0 has corners 3, 7, 0 and 4, giving
// triangles 3 0 7 and 0 4 7.
void AddGridTriangles(MeshData& mesh, std::uint32_t first, int columns, int rows, bool wrap) {
    const int ringSize = wrap ? columns : columns + 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int c1 = wrap ? (c + 1) % columns : c + 1;
            const auto at = [&](int row, int col) {
                return first + static_cast<std::uint32_t>(row * ringSize + col);
            };
            const std::uint32_t a = at(r, c), b = at(r + 1, c), cc = at(r, c1), d = at(r + 1, c1);
            mesh.indices.insert(mesh.indices.end(), {a, cc, b, cc, d, b});
        }
}

// The latitude-longitude grid of a closed surface: `vertexAt(d)` makes the
// vertex for a unit direction.
template <class F>
MeshData LatLongGrid(int slices, int stacks, const GridGather& gather, F&& vertexAt) {
    MeshData mesh;
    mesh.vertices.reserve(static_cast<std::size_t>((slices + 1) * (stacks + 1)));
    // Both ends are included: the column at the seam is stored twice, with u 0 and u 1, so the
    // texture does not run backwards across the last cell. At a pole the whole row falls on one
    // point, and one triangle of each cell there has practically no area.
    for (int i = 0; i <= stacks; ++i)
        for (int j = 0; j <= slices; ++j) {
            MeshVertex v = vertexAt(GridDirection(j, i, slices, stacks, gather));
            v.uv = {static_cast<float>(j) / static_cast<float>(slices),
                    static_cast<float>(i) / static_cast<float>(stacks)};
            mesh.vertices.push_back(v);
        }
    AddGridTriangles(mesh, 0, slices, stacks, false);
    OrientTriangles(mesh);
    return mesh;
}

// Two unit vectors at right angles to `d` and to each other.
std::array<glm::vec3, 2> TangentsOf(const glm::vec3& d) {
    // The helper must not be parallel to `d`, or the cross product would vanish and could not be
    // normalized. Near the poles x takes over from y: for d = (0, 1, 0) the tangents are (0, 0,
    // -1) and (-1, 0, 0).
    const glm::vec3 helper = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 t1 = glm::normalize(glm::cross(d, helper));
    return {t1, glm::cross(d, t1)};
}

} // namespace

void MeshData::Append(const MeshData& other) {
    // Taken before the vertices are added: onto a mesh of 10 vertices, index 3 of `other` becomes
    // 13. `other` has to be a different mesh, as a vector may not insert a range of its own
    // elements.
    const auto offset = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (std::uint32_t i : other.indices)
        indices.push_back(i + offset);
}

glm::vec3 MeshData::BoundsMin() const {
    glm::vec3 low(0.0f);
    // Starts from the first vertex rather than from zero, which would draw the origin into the
    // bounds of a mesh that lies away from it. An empty mesh gives zero.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        low = i == 0 ? vertices[i].position : glm::min(low, vertices[i].position);
    return low;
}

glm::vec3 MeshData::BoundsMax() const {
    glm::vec3 high(0.0f);
    for (std::size_t i = 0; i < vertices.size(); ++i)
        high = i == 0 ? vertices[i].position : glm::max(high, vertices[i].position);
    return high;
}

MeshData BuildRadialSurface(const std::function<float(const glm::vec3&)>& radius, int slices,
                            int stacks, const GridGather& gather,
                            const std::function<glm::vec3(const glm::vec3&)>& tint) {
    const auto pointAt = [&](const glm::vec3& d) {
        return d * radius(d);
    };
    return LatLongGrid(slices, stacks, gather, [&](const glm::vec3& d) {
        // The normal comes from central differences: the surface is sampled a small step to either
        // side along both tangents, and the two chords are crossed. With the position itself,
        // `radius` is called five times a vertex.
        constexpr float kStep = 2e-3f;
        const auto [t1, t2] = TangentsOf(d);
        const glm::vec3 du =
            pointAt(glm::normalize(d + kStep * t1)) - pointAt(glm::normalize(d - kStep * t1));
        const glm::vec3 dv =
            pointAt(glm::normalize(d + kStep * t2)) - pointAt(glm::normalize(d - kStep * t2));
        glm::vec3 n = glm::cross(du, dv);
        const float length = glm::length(n);
        // Where the surface shrinks to a point the chords have no usable cross product, and the
        // direction itself serves as the normal.
        n = length > 1e-12f ? n / length : d;
        // The cross product's sign depends on the order of the tangents, so it is turned to the
        // outward side.
        if (glm::dot(n, d) < 0.0f)
            n = -n;
        MeshVertex v;
        v.position = pointAt(d);
        v.normal = n;
        // Given the point on the surface, not the unit direction; without a tint the vertex keeps
        // its default colour.
        if (tint)
            v.color = tint(v.position);
        return v;
    });
}

MeshData BuildEllipsoid(const glm::vec3& radii, int slices, int stacks) {
    return LatLongGrid(slices, stacks, GridGather{}, [&](const glm::vec3& d) {
        MeshVertex v;
        v.position = d * radii;
        // Dividing by the radii gives the true normal of a stretched sphere. With radii (2, 1, 1)
        // and d = (0.707, 0.707, 0) the position is (1.414, 0.707, 0), but the normal is (0.447,
        // 0.894, 0). No radius may be zero.
        v.normal = glm::normalize(d / radii);
        return v;
    });
}

MeshData BuildTube(float length, const glm::vec2& radii, float wallFraction, int segments) {
    MeshData mesh;
    const float half = length / 2.0f;
    // The fraction is the size of the hole, not of the wall: 0.8 leaves a wall a fifth of the
    // radius thick. It must be above 0, since the inner normals divide by these radii.
    const glm::vec2 inner = radii * wallFraction;
    // Rings: outer at both ends, inner at both ends, then the two end faces.
    const auto ring = [&](glm::vec2 r, float z, float normalSign, bool endFace) {
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int s = 0; s < segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            MeshVertex v;
            v.position = {r.x * std::cos(a), r.y * std::sin(a), z};
            v.normal = endFace ? glm::vec3(0, 0, normalSign)
                               : normalSign * glm::normalize(glm::vec3(std::cos(a) / r.x,
                                                                       std::sin(a) / r.y, 0.0f));
            v.uv = {static_cast<float>(s) / static_cast<float>(segments), z};
            mesh.vertices.push_back(v);
        }
        return first;
    };
    // Only the first ring's start is kept, because the second lands directly behind it, as
    // AddGridTriangles expects.
    const std::uint32_t outerA = ring(radii, -half, 1.0f, false);
    ring(radii, half, 1.0f, false);
    AddGridTriangles(mesh, outerA, segments, 1, true);
    const std::uint32_t innerA = ring(inner, -half, -1.0f, false);
    ring(inner, half, -1.0f, false);
    AddGridTriangles(mesh, innerA, segments, 1, true);
    for (float side : {-1.0f, 1.0f}) {
        // The end faces get rings of their own at the same places as the walls, because their
        // normals point along z; shared vertices would round off the rim. That makes 8 rings in
        // all, or 192 vertices for 24 segments.
        const std::uint32_t endOuter = ring(radii, side * half, side, true);
        ring(inner, side * half, side, true);
        AddGridTriangles(mesh, endOuter, segments, 1, true);
    }
    OrientTriangles(mesh);
    return mesh;
}

MeshData BuildInsideCylinder(float radius, float bottom, float top, int segments) {
    MeshData mesh;
    for (float y : {bottom, top})
        for (int s = 0; s <= segments; ++s) {
            const float turn = static_cast<float>(s) / static_cast<float>(segments);
            const float a = 2.0f * kPi * turn;
            MeshVertex v;
            v.position = {radius * std::sin(a), y, -radius * std::cos(a)};
            // Points at the axis, so OrientTriangles turns the triangles to face inward.
            v.normal = -glm::normalize(glm::vec3(v.position.x, 0.0f, v.position.z));
            v.uv = {turn, y};
            mesh.vertices.push_back(v);
        }
    AddGridTriangles(mesh, 0, segments, 1, false);
    OrientTriangles(mesh);
    return mesh;
}

MeshData BuildTorus(const glm::vec2& majorRadii, float minorRadius, int segments, int sides) {
    MeshData mesh;
    for (int s = 0; s < segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 centre{majorRadii.x * std::cos(a), majorRadii.y * std::sin(a), 0.0f};
        // The normal of the ellipse, which differs from the direction to the centre unless both
        // radii are equal. The tube's circle is spanned by it and z, so the tube stays square to
        // the ring's path.
        const glm::vec3 out =
            glm::normalize(glm::vec3(std::cos(a) / majorRadii.x, std::sin(a) / majorRadii.y, 0.0f));
        for (int k = 0; k < sides; ++k) {
            const float b = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
            MeshVertex v;
            v.normal = out * std::cos(b) + glm::vec3(0, 0, 1) * std::sin(b);
            v.position = centre + minorRadius * v.normal;
            v.uv = {static_cast<float>(s) / static_cast<float>(segments),
                    static_cast<float>(k) / static_cast<float>(sides)};
            mesh.vertices.push_back(v);
        }
    }
    // Rows are the segments (wrapping), columns the sides (wrapping).
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k < sides; ++k) {
            // Wraps both ways, where AddGridTriangles wraps only columns. With 8 segments of 6
            // sides, row 8 is row 0 again and no vertex is repeated.
            const auto at = [&](int row, int col) {
                return static_cast<std::uint32_t>((row % segments) * sides + col % sides);
            };
            const std::uint32_t a = at(s, k), b = at(s + 1, k), c = at(s, k + 1),
                                d = at(s + 1, k + 1);
            mesh.indices.insert(mesh.indices.end(), {a, c, b, c, d, b});
        }
    OrientTriangles(mesh);
    return mesh;
}

MeshData BuildRoundedSlab(const glm::vec2& halfSize, float cornerRadius, float thickness,
                          float edgeRadius, int cornerSteps, int edgeSteps) {
    MeshData mesh;
    // The corner is at least as round as the edge, so that the inset below cannot go negative, and
    // at most half the shorter side: half sizes (2, 1) cut a corner of 1.5 down to 1. std::clamp
    // needs its bounds in order, so edgeRadius must not exceed the smaller half size.
    const float radius = std::clamp(cornerRadius, edgeRadius, std::min(halfSize.x, halfSize.y));
    // Two edge roundings must fit into the thickness: 0.08 on a slab 0.1 thick becomes 0.05.
    const float edge = std::min(edgeRadius, thickness / 2.0f);
    // The outline inset by the edge radius, walked round corner by corner,
    // each point with its outward direction in the xz plane.
    struct OutlinePoint {
        glm::vec2 at, out;
    };
    std::vector<OutlinePoint> outline;
    const std::array<glm::vec2, 4> corners{glm::vec2{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int c = 0; c < 4; ++c) {
        const glm::vec2 centre = corners[static_cast<std::size_t>(c)] * (halfSize - radius);
        // Both ends of the quarter turn are included, so the straight sides arise between one
        // corner's last point and the next one's first. Four corners of 4 steps make 20 points.
        // With half sizes (2, 1), corner 0.5 and edge 0.1, the first point has x = 1.5 + 0.4 =
        // 1.9, and the edge profile later carries it out to 2.
        for (int s = 0; s <= cornerSteps; ++s) {
            const float a =
                kPi / 2.0f *
                (static_cast<float>(c) + static_cast<float>(s) / static_cast<float>(cornerSteps));
            const glm::vec2 out{std::cos(a), std::sin(a)};
            outline.push_back({centre + out * (radius - edge), out});
        }
    }
    const int loop = static_cast<int>(outline.size());
    // The edge's profile from the top face round to the bottom face:
    // (outward offset, height, outward normal part, upward normal part).
    std::vector<glm::vec4> profile;
    for (int s = 0; s <= edgeSteps; ++s) {
        const float a = kPi / 2.0f * static_cast<float>(s) / static_cast<float>(edgeSteps);
        profile.push_back({edge * std::sin(a), thickness / 2 - edge + edge * std::cos(a),
                           std::sin(a), std::cos(a)});
    }
    // The angle at 90 degrees occurs in both halves, and the upright side wall lies between those
    // two rows. For thickness 0.4 and edge 0.1 the heights run 0.2 to 0.1, then -0.1 to -0.2.
    for (int s = 0; s <= edgeSteps; ++s) {
        const float a =
            kPi / 2.0f + kPi / 2.0f * static_cast<float>(s) / static_cast<float>(edgeSteps);
        profile.push_back({edge * std::sin(a), -thickness / 2 + edge + edge * std::cos(a),
                           std::sin(a), std::cos(a)});
    }
    const auto vertexAt = [](glm::vec2 xz, float y, glm::vec3 normal) {
        MeshVertex v;
        v.position = {xz.x, y, xz.y};
        v.normal = normal;
        v.uv = xz;
        return v;
    };
    const auto edgeFirst = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec4& p : profile)
        for (const OutlinePoint& o : outline)
            mesh.vertices.push_back(
                vertexAt(o.at + o.out * p.x, p.y, glm::vec3(o.out.x * p.z, p.w, o.out.y * p.z)));
    // The profile's points are the rows, hence one strip fewer than points; wrapping closes the
    // outline.
    AddGridTriangles(mesh, edgeFirst, loop, static_cast<int>(profile.size()) - 1, true);
    // The flat faces, as fans from the centre.
    for (float side : {1.0f, -1.0f}) {
        // The rim repeats the inset outline, where the edge's first or last row also lies with its
        // normal straight up or down, so the shading passes from face to edge without a crease.
        // The modulo closes the fan from the last point to the first.
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back(vertexAt({0, 0}, side * thickness / 2, {0, side, 0}));
        for (const OutlinePoint& o : outline)
            mesh.vertices.push_back(vertexAt(o.at, side * thickness / 2, {0, side, 0}));
        for (int k = 0; k < loop; ++k)
            mesh.indices.insert(mesh.indices.end(),
                                {centre, centre + 1 + static_cast<std::uint32_t>(k),
                                 centre + 1 + static_cast<std::uint32_t>((k + 1) % loop)});
    }
    OrientTriangles(mesh);
    return mesh;
}

// Swaps two corners wherever the cross product of a triangle's sides points against the sum of its
// vertex normals. Corners (0,0,0), (0,1,0), (1,0,0) with normals +z give a face of (0, 0, -1) and
// a sum of -3, so the last two change places. A triangle without area gives 0 and stays as it is.
void OrientTriangles(MeshData& mesh) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[t]];
        const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f)
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    }
}

void TransformMesh(MeshData& mesh, const glm::mat4& transform) {
    // Normals need the inverse transpose to stay square to the surface under uneven scaling; the
    // matrix must therefore be invertible. Normalizing afterwards removes the scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (MeshVertex& v : mesh.vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
    }
    // A mirroring transform reverses the winding relative to the normals, so each triangle is
    // swapped back to keep what OrientTriangles set up.
    if (glm::determinant(glm::mat3(transform)) < 0.0f)
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
}

} // namespace bopple
