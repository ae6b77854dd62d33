#pragma once
// The game's meshes on the GPU, uploaded once and found by name.
#include "platform/render/MeshData.h"

#include "platform/render/Gl.h"

#include <string>
#include <string_view>
#include <vector>

namespace bopple {

struct GpuMesh {
    std::string name;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    // The box round its vertices, in the mesh's own units.
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    MeshLook look;
};

class MeshLibrary {
public:
    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Uploads every mesh (needs a current GL context); replaces what was there.
    void Upload(const std::vector<NamedMesh>& meshes);
    // The mesh of that name, or nullptr.
    const GpuMesh* Find(std::string_view name) const;
    std::size_t Count() const { return meshes_.size(); }

private:
    void Release();
    std::vector<GpuMesh> meshes_;
};

} // namespace bopple
