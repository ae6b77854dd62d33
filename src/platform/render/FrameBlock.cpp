/*
 * Shares one frame's camera and time with several programs through a uniform buffer. Ready makes
 * the storage, Attach points a program's block at the same binding, and Set, which needs Ready
 * first, fills it before the frame's draws.
 */
#include "platform/render/FrameBlock.h"

#include "platform/render/GlProgram.h"
#include "platform/render/RenderFrame.h"

#include <cstring>

namespace bopple {

namespace {

// The block as std140 lays it out.
struct FrameValues {
    float viewProjection[16];
    // std140 starts each vec3 on a multiple of 16 bytes, so a float fills every fourth place: 64 +
    // 3 * 16 = 112.
    float cameraPosition[3];
    float time;
    float cameraRight[3];
    float pad0;
    float cameraUp[3];
    float pad1;
};
static_assert(sizeof(FrameValues) == 112);

} // namespace

FrameBlock::~FrameBlock() {
    if (buffer_)
        glDeleteBuffers(1, &buffer_);
}

void FrameBlock::Ready() {
    if (!buffer_)
        glGenBuffers(1, &buffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameValues), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kBinding, buffer_);
}

void FrameBlock::Attach(const GlProgram& program) {
    const GLuint index = glGetUniformBlockIndex(program.Id(), "Frame");
    // A program that does not use the block has no index to bind.
    if (index != GL_INVALID_INDEX)
        glUniformBlockBinding(program.Id(), index, kBinding);
}

void FrameBlock::Set(const FrameView& view) {
    FrameValues values{};
    std::memcpy(values.viewProjection, &view.viewProjection[0][0], sizeof(values.viewProjection));
    std::memcpy(values.cameraPosition, &view.eye[0], sizeof(values.cameraPosition));
    values.time = view.time;
    std::memcpy(values.cameraRight, &view.right[0], sizeof(values.cameraRight));
    std::memcpy(values.cameraUp, &view.up[0], sizeof(values.cameraUp));
    // Bound again: another renderer in the same GL may have bound its own.
    glBindBufferBase(GL_UNIFORM_BUFFER, kBinding, buffer_);
    // The bind above also sets the general GL_UNIFORM_BUFFER target, which this write goes
    // through.
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(values), &values);
}

} // namespace bopple
