/*
 * Remembers the last value sent to GL for each piece of state and skips a call that would repeat
 * it. The memory holds only while changes go through the same object; after direct GL calls or
 * another renderer's, Forget must come first.
 */
#include "platform/render/GlState.h"

namespace bopple {

namespace {

// Indexed by Cap, so the order must match that enum.
constexpr GLenum kCapNames[GlState::kCaps] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE,
                                              GL_SCISSOR_TEST};

} // namespace

void GlState::Forget() {
    *this = GlState();
}

void GlState::Set(Cap cap, bool on) {
    // Unknown is -1, which equals neither 0 nor 1, so the first call after Forget reaches GL.
    if (caps_[cap] == static_cast<int>(on))
        return;
    caps_[cap] = on;
    if (on)
        glEnable(kCapNames[cap]);
    else
        glDisable(kCapNames[cap]);
}

void GlState::DepthMask(bool on) {
    if (depthMask_ == static_cast<int>(on))
        return;
    depthMask_ = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlState::DepthFunc(GLenum func) {
    if (depthFunc_ == func)
        return;
    depthFunc_ = func;
    glDepthFunc(func);
}

void GlState::CullFace(GLenum face) {
    if (cullFace_ == face)
        return;
    cullFace_ = face;
    glCullFace(face);
}

void GlState::BlendFunc(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha) {
    const std::array<GLenum, 4> wanted{srcRgb, dstRgb, srcAlpha, dstAlpha};
    if (blend_ == wanted)
        return;
    blend_ = wanted;
    glBlendFuncSeparate(srcRgb, dstRgb, srcAlpha, dstAlpha);
}

// A box has no value that could mean unknown, hence the separate flag.
void GlState::SetViewport(const Viewport& box) {
    if (viewportKnown_ && viewport_ == box)
        return;
    viewportKnown_ = true;
    viewport_ = box;
    glViewport(box.x, box.y, box.width, box.height);
}

void GlState::Scissor(const Viewport& box) {
    if (scissorKnown_ && scissor_ == box)
        return;
    scissorKnown_ = true;
    scissor_ = box;
    glScissor(box.x, box.y, box.width, box.height);
}

// Goes through the setters, so state already at rest costs no GL call.
void GlState::Rest() {
    Disable(kBlend);
    Disable(kDepthTest);
    Disable(kCullFace);
    Disable(kScissorTest);
    DepthMask(true);
}

} // namespace bopple
