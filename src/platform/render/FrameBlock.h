#pragma once
// The values every scene shader shares within one view (the camera and the
// clock) in one uniform block, "Frame", set in one call a view instead of
// in every draw. Its GLSL declaration is in SceneShaders.cpp.
#include "platform/render/Gl.h"

namespace bopple {

class GlProgram;
struct FrameView;

class FrameBlock {
public:
    FrameBlock() = default;
    ~FrameBlock();
    FrameBlock(const FrameBlock&) = delete;
    FrameBlock& operator=(const FrameBlock&) = delete;

    // Makes the block's buffer and binds it at its binding point.
    void Ready();
    // Connects `program`'s "Frame" block to the binding point (after each
    // link, as a program binary forgets it).
    static void Attach(const GlProgram& program);
    // The values of `view`, for the draws from now on.
    void Set(const FrameView& view);

private:
    static constexpr GLuint kBinding = 0;
    GLuint buffer_ = 0;
};

} // namespace bopple
