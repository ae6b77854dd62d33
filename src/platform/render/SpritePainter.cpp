/*
 * Draws flat pictures one at a time and soft dots as one instanced batch. Ready must succeed
 * before either draw, and the UnitQuad must already hold its buffers, because Ready records the
 * octagon's buffer in the particles' vertex array. A sprite goes from its DrawItem through QuadOf
 * to four uniform vectors and the shared quad. Dots are copied into a buffer on each call and read
 * once per instance.
 */
#include "platform/render/SpritePainter.h"

#include "platform/render/FrameBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/UnitQuad.h"
#include "platform/scene/GameObject.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace bopple {

// Needs the GL context that made the names; GL ignores the zeros of a painter that never got
// through Ready.
SpritePainter::~SpritePainter() {
    glDeleteVertexArrays(1, &particleArray_);
    glDeleteBuffers(1, &particleBuffer_);
}

bool SpritePainter::Ready(const UnitQuad& quad, const std::vector<std::string>& styles,
                          std::string& error, const ProgramBinaryCache* programs) {
    const std::string fragment = shaders::SpriteFragment(styles);
    if (!sprite_.Build("sprite", shaders::kSpriteVertex.c_str(), fragment.c_str(), error,
                       programs) ||
        !particle_.Build("particle", shaders::kParticleVertex.c_str(),
                         shaders::kParticleFragment.c_str(), error, programs))
        return false;
    FrameBlock::Attach(sprite_);
    FrameBlock::Attach(particle_);
    sprite__ = sprite_.Uniform("uSprite");

    // The quad's corners for every instance, and one dot's place, size and
    // colour per instance, in a buffer made once for the most dots there can be.
    glGenVertexArrays(1, &particleArray_);
    glBindVertexArray(particleArray_);
    quad.BindRoundCorners();
    glGenBuffers(1, &particleBuffer_);
    // glVertexAttribPointer takes the buffer bound at the moment of the call, so this has to
    // follow BindRoundCorners, which leaves the octagon's buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(ParticleSystem::kMaxParticles * sizeof(ParticleSprite)),
                 nullptr, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleSprite));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleSprite, position)));
    // A divisor of 1 moves on once per instance, while attribute 0 keeps 0 and steps through the
    // corners.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleSprite, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleSprite, streak)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

SpriteQuad QuadOf(const DrawItem& item, const FrameView& view) {
    const SpriteRenderer& s = *item.sprite;
    const GameObject& object = s.Object();
    const glm::vec3 scale = object.LossyScale();
    // The quad's corners run from -1 to 1, so the axes are half extents: size 2 by 1 at scale (-3,
    // 1) gives 3 by 0.5. Without the absolute values a negative scale would flip the picture.
    const glm::vec2 half = s.size * glm::vec2(std::abs(scale.x), std::abs(scale.y)) * 0.5f;
    const glm::vec3 right = s.billboard ? view.right : object.Right();
    const glm::vec3 up = s.billboard ? view.up : object.Up();
    return {glm::vec3(item.model[3]), right * half.x, up * half.y};
}

void SpritePainter::DrawSprite(const DrawItem& item, const FrameView& view,
                               const UnitQuad& quad) const {
    const SpriteRenderer& s = *item.sprite;
    const SpriteQuad q = QuadOf(item, view);
    // The style index rides as a float in the centre's w, so all of uSprite goes up in one call.
    const glm::vec4 values[4] = {glm::vec4(q.centre, static_cast<float>(s.style)),
                                 glm::vec4(q.axisX, 0.0f), glm::vec4(q.axisY, 0.0f), s.color};
    glUseProgram(sprite_.Id());
    glUniform4fv(sprite__, 4, glm::value_ptr(values[0]));
    quad.Draw();
}

void SpritePainter::DrawParticles(const std::vector<ParticleSprite>& dots) const {
    // Dots past the buffer's capacity are dropped from the end of the list.
    const std::size_t count = std::min(dots.size(), ParticleSystem::kMaxParticles);
    if (count == 0)
        return;
    glUseProgram(particle_.Id());
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(ParticleSprite)),
                    dots.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(particleArray_);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, UnitQuad::kRoundCorners, static_cast<GLsizei>(count));
}

} // namespace bopple
