#pragma once
// Draws the table: its pattern (planks, grain, the felt mat and its lines)
// is painted once into a texture, then drawn lit per vertex with a
// per-pixel sheen on the varnish.
#include "platform/render/GlProgram.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderFrame.h"

#include <string>

namespace bopple {

class UnitQuad;

class TablePainter {
public:
    TablePainter() = default;
    ~TablePainter();
    TablePainter(const TablePainter&) = delete;
    TablePainter& operator=(const TablePainter&) = delete;

    // Compiles the shaders and paints the pattern of the table `look`
    // describes. False, with the reason, if either fails.
    bool Build(const MeshLook& look, const UnitQuad& quad, std::string& error);
    bool Ready() const { return texture_ != 0; }
    void Draw(const DrawItem& item, const FrameView& view) const;

private:
    bool Paint(const GlProgram& bake, const MeshLook& look, const UnitQuad& quad,
               std::string& error);

    GlProgram program_;
    GLuint texture_ = 0;
    glm::vec4 uvToTexture_{1.0f, 1.0f, 0.0f, 0.0f}; // scale, then offset
    GLint model_ = -1, normalMatrix_ = -1, viewProjection_ = -1, uvToTextureUniform_ = -1,
          color_ = -1, pattern_ = -1, cameraPosition_ = -1;
};

} // namespace bopple
