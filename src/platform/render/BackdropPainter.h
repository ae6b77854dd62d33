#pragma once
// Draws a backdrop with shaders of its own (BackdropShader, Looks.h): a
// ground worked out for each pixel instead of the mesh shader's patterns.
#include "platform/render/GlProgram.h"
#include "platform/render/Looks.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderFrame.h"

#include <string>

namespace bopple {

class ProgramBinaryCache;

class BackdropPainter {
public:
    // Compiles `shader` for the backdrop `look` describes. False, with the
    // reason, if that fails.
    bool Ready(const BackdropShader& shader, const MeshLook& look, std::string& error,
               const ProgramBinaryCache* programs = nullptr);
    bool IsReady() const { return program_.Id() != 0; }
    // The view is the frame block's (FrameBlock.h).
    void Draw(const DrawItem& item) const;

private:
    GlProgram program_;
    MeshLook look_;
    GLint model_ = -1, normalMatrix_ = -1, color_ = -1, patternShape_ = -1, backdropShape_ = -1;
};

} // namespace bopple
