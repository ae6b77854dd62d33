#pragma once
// The GL's fixed-function state a renderer sets (the tests and writes it
// turns on and off, the blend, the viewport and scissor boxes), kept in the
// program: a call that would change nothing is not made, and nothing is
// asked of the GL. What it holds is known only from the first call after
// Forget, so a renderer forgets at the start of each of its passes (others
// may have changed the state between them).
#include "platform/render/Gl.h"
#include "platform/render/Viewport.h"

#include <array>

namespace bopple {

class GlState {
public:
    enum Cap { kBlend, kDepthTest, kCullFace, kScissorTest, kCaps };

    void Forget();
    void Set(Cap cap, bool on);
    void Enable(Cap cap) { Set(cap, true); }
    void Disable(Cap cap) { Set(cap, false); }
    void DepthMask(bool on);
    void DepthFunc(GLenum func);
    void CullFace(GLenum face);
    void BlendFunc(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha);
    void SetViewport(const Viewport& box);
    void Scissor(const Viewport& box);
    // Back to what the renderers leave between them: depth test, blending,
    // culling and scissor off, depth writes on.
    void Rest();

private:
    // -1 unknown, else 0 or 1.
    std::array<int, kCaps> caps_{-1, -1, -1, -1};
    int depthMask_ = -1;
    GLenum depthFunc_ = 0, cullFace_ = 0;
    std::array<GLenum, 4> blend_{};
    bool viewportKnown_ = false, scissorKnown_ = false;
    Viewport viewport_{}, scissor_{};
};

} // namespace bopple
