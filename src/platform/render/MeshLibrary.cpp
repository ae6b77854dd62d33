/*
 * Copies meshes from plain data into GL buffers and hands them out by name. Upload replaces the
 * whole set, giving each mesh a vertex array, a vertex buffer and an index buffer. The destructor
 * frees them through Release, so a GL context must be current then too. A pointer from Find lasts
 * until the next Upload or the library's end.
 */
#include "platform/render/MeshLibrary.h"

#include <cstddef>

namespace bopple {

MeshLibrary::~MeshLibrary() {
    Release();
}

void MeshLibrary::Release() {
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vertexArray);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    meshes_.clear();
}

void MeshLibrary::Upload(const std::vector<NamedMesh>& meshes) {
    Release();
    for (const NamedMesh& source : meshes) {
        GpuMesh m;
        m.name = source.name;
        m.look = source.look;
        m.indexCount = static_cast<GLsizei>(source.data.indices.size());
        // A mesh without vertices keeps its zero bounds.
        if (!source.data.vertices.empty()) {
            m.boundsMin = source.data.BoundsMin();
            m.boundsMax = source.data.BoundsMax();
        }
        glGenVertexArrays(1, &m.vertexArray);
        glGenBuffers(1, &m.vertexBuffer);
        glGenBuffers(1, &m.indexBuffer);
        // The vertex array records the index buffer's binding and the attribute pointers, so it is
        // bound before both are set and unbound only after them.
        glBindVertexArray(m.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(source.data.vertices.size() * sizeof(MeshVertex)),
                     source.data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(source.data.indices.size() * sizeof(std::uint32_t)),
                     source.data.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        const auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset));
        };
        attribute(0, 3, offsetof(MeshVertex, position));
        attribute(1, 3, offsetof(MeshVertex, normal));
        attribute(2, 2, offsetof(MeshVertex, uv));
        attribute(3, 3, offsetof(MeshVertex, color));
        glBindVertexArray(0);
        meshes_.push_back(m);
    }
}

const GpuMesh* MeshLibrary::Find(std::string_view name) const {
    // Upload doesn't check for duplicate names; the first one uploaded wins here.
    for (const GpuMesh& m : meshes_)
        if (m.name == name)
            return &m;
    return nullptr;
}

} // namespace bopple
