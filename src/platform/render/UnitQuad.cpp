/*
 * Keeps corner buffers for a square and an octagon, and a vertex array for the square. Ready must
 * run once, with a GL context current, before the binding and drawing methods. The octagon has no
 * array here: a caller binds its own and has BindRoundCorners record the corners in it.
 */
#include "platform/render/UnitQuad.h"

#include <cmath>

namespace bopple {

UnitQuad::~UnitQuad() {
    glDeleteVertexArrays(1, &array_);
    glDeleteBuffers(1, &buffer_);
    glDeleteBuffers(1, &roundBuffer_);
}

void UnitQuad::Ready() {
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    // The octagon's corners lie 1 / cos(22.5 degrees) out, so that its
    // sides touch the unit circle.
    float round[2 * kRoundCorners];
    for (int i = 0; i < kRoundCorners; ++i) {
        const float angle = (static_cast<float>(i) + 0.5f) * 6.2831853f / kRoundCorners;
        // The first corner is at 22.5 degrees and 1.082 out, about (1, 0.414), so the octagon's
        // right side stands upright at x = 1 and the shape stays within the square.
        round[2 * i] = std::cos(angle) / std::cos(3.14159265f / kRoundCorners);
        round[2 * i + 1] = std::sin(angle) / std::cos(3.14159265f / kRoundCorners);
    }
    glGenBuffers(1, &roundBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, roundBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof round, round, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glGenVertexArrays(1, &array_);
    glBindVertexArray(array_);
    BindCorners();
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The attribute keeps buffer_ as its source even after GL_ARRAY_BUFFER is bound to something else.
void UnitQuad::BindCorners() const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void UnitQuad::BindRoundCorners() const {
    glBindBuffer(GL_ARRAY_BUFFER, roundBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void UnitQuad::Draw() const {
    glBindVertexArray(array_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UnitQuad::DrawInstances(GLsizei count) const {
    glBindVertexArray(array_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
}

} // namespace bopple
