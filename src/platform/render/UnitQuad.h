#pragma once
// A square from (-1, -1) to (1, 1) as a four-vertex triangle strip, for
// blob shadows and sprites; and an octagon round the unit circle as an
// eight-vertex triangle fan, for round things (one instance a particle),
// which leaves out the square's corners, a sixth of its pixels.
#include "platform/render/Gl.h"

namespace bopple {

class UnitQuad {
public:
    UnitQuad() = default;
    ~UnitQuad();
    UnitQuad(const UnitQuad&) = delete;
    UnitQuad& operator=(const UnitQuad&) = delete;

    void Ready();
    // Binds the corners as attribute 0 of the vertex array now bound.
    void BindCorners() const;
    // The same with the octagon's, drawn as GL_TRIANGLE_FAN of kRoundCorners.
    void BindRoundCorners() const;
    static constexpr int kRoundCorners = 8;
    // Draws the strip with its own vertex array.
    void Draw() const;
    // Draws `count` instances of it.
    void DrawInstances(GLsizei count) const;

private:
    GLuint buffer_ = 0;
    GLuint roundBuffer_ = 0;
    GLuint array_ = 0;
};

} // namespace bopple
