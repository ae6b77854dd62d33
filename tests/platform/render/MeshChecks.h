#pragma once
// Checks on mesh data shared by the mesh tests.
#include "platform/render/MeshData.h"

#include <glm/glm.hpp>

#include <string>

namespace bopple::test {

// Empty when every index is in range, every normal has unit length and
// every triangle winds outward (its face normal agrees with its vertices'
// normals); otherwise what is wrong first.
inline std::string MeshFault(const MeshData& mesh) {
    if (mesh.vertices.empty() || mesh.indices.empty())
        return "empty";
    if (mesh.indices.size() % 3 != 0)
        return "indices not in triples";
    for (std::uint32_t i : mesh.indices)
        if (i >= mesh.vertices.size())
            return "index " + std::to_string(i) + " out of range";
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const float length = glm::length(mesh.vertices[i].normal);
        if (std::abs(length - 1.0f) > 1e-3f)
            return "normal " + std::to_string(i) + " of length " + std::to_string(length);
    }
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[t]];
        const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-9f)
            continue; // a pole's sliver
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f)
            return "triangle " + std::to_string(t / 3) + " winds inward";
    }
    return "";
}

} // namespace bopple::test
