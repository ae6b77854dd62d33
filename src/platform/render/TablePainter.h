#pragma once
// Draws the table: planks, grain, the felt mat and its lines worked out for
// each pixel, lit per vertex with a per-pixel sheen on the varnish.
#include "platform/render/GlProgram.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderFrame.h"

#include <string>

namespace bopple {

class ProgramBinaryCache;

class TablePainter {
public:
    // Compiles the shaders for the table `look` describes. False, with the
    // reason, if that fails.
    bool Build(const MeshLook& look, std::string& error,
               const ProgramBinaryCache* programs = nullptr);
    bool Ready() const { return program_.Id() != 0; }
    // The view is the frame block's (FrameBlock.h).
    void Draw(const DrawItem& item) const;

private:
    GlProgram program_;
    MeshLook look_;
    GLint model_ = -1, normalMatrix_ = -1, color_ = -1, matShape_ = -1, outlineShape_ = -1;
};

} // namespace bopple
