/*
 * Paints the table's pattern into a texture once, then draws the table's mesh with that texture.
 * Build compiles both programs, looks up the uniforms and calls Paint, the one step that needs the
 * bake program. Paint also works out uvToTexture_, which Draw hands to the shader along with the
 * texture. Draw relies on a Build that returned true and on an item with both mesh and gpu set.
 */
#include "platform/render/TablePainter.h"

#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshPainter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/UnitQuad.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace bopple {

TablePainter::~TablePainter() {
    glDeleteTextures(1, &texture_);
}

bool TablePainter::Build(const MeshLook& look, const UnitQuad& quad, std::string& error) {
    const std::string vertex = shaders::TableVertex();
    const std::string fragment = shaders::TableFragment();
    GlProgram bake;
    if (!program_.Build("table", vertex.c_str(), fragment.c_str(), error) ||
        !bake.Build("table pattern", shaders::kTableBakeVertex, shaders::kTableBakeFragment, error))
        return false;
    model_ = program_.Uniform("uModel");
    normalMatrix_ = program_.Uniform("uNormalMatrix");
    viewProjection_ = program_.Uniform("uViewProjection");
    uvToTextureUniform_ = program_.Uniform("uUvToTexture");
    color_ = program_.Uniform("uColor");
    pattern_ = program_.Uniform("uPattern");
    cameraPosition_ = program_.Uniform("uCameraPosition");
    return Paint(bake, look, quad, error);
}

bool TablePainter::Paint(const GlProgram& bake, const MeshLook& look, const UnitQuad& quad,
                         std::string& error) {
    // About one texel per screen pixel in the top view, with mipmaps for the
    // far end of the table in the close-ups.
    constexpr float kTexelsPerMetre = 128.0f;
    const glm::vec2 half{look.backdropShape.x, look.backdropShape.y};
    // Half extents of 1.5 by 1 give 384 by 256 texels; the floor of 16 keeps a tiny table from
    // asking for an empty texture.
    const int width = std::max(16, static_cast<int>(2.0f * half.x * kTexelsPerMetre));
    const int height = std::max(16, static_cast<int>(2.0f * half.y * kTexelsPerMetre));
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // The pass borrows the framebuffer binding and the viewport, so both are saved here and put
    // back on success and failure alike.
    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glViewport(0, 0, width, height);
        // Left on, these could drop or mix fragments of a pass that has to fill the whole texture.
        // They stay off on return.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glUseProgram(bake.Id());
        glUniform2fv(bake.Uniform("uHalfSize"), 1, glm::value_ptr(half));
        glUniform3fv(bake.Uniform("uMatShape"), 1, glm::value_ptr(look.patternShape));
        glUniform3fv(bake.Uniform("uOutlineShape"), 1, glm::value_ptr(look.backdropShape));
        quad.Draw();
        glBindVertexArray(0);
        glUseProgram(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    glDeleteFramebuffers(1, &framebuffer);
    if (!complete) {
        glDeleteTextures(1, &texture_);
        texture_ = 0;
        error = "the table's pattern cannot be painted: no framebuffer for a texture";
        return false;
    }
    // The minifying filter reads mipmaps, and so far only level 0 has been painted. This must
    // follow the pass, while texture_ is still bound, or the smaller levels would lack the
    // pattern.
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Scale in xy, offset in zw: with a half extent of 1.5, -1.5 becomes 0 and 1.5 becomes 1.
    uvToTexture_ = {0.5f / half.x, 0.5f / half.y, 0.5f, 0.5f};
    return true;
}

void TablePainter::Draw(const DrawItem& item, const FrameView& view) const {
    const glm::mat3 linear(item.model);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
    // stretching x by 2 halves a normal's x.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUseProgram(program_.Id());
    // A mirroring model matrix has a negative determinant and reverses the winding of its
    // triangles, so the front face is swapped along with it.
    glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(view.eye));
    glUniform4fv(uvToTextureUniform_, 1, glm::value_ptr(uvToTexture_));
    glUniform4fv(color_, 1, glm::value_ptr(MeshPainter::LinearColor(item.mesh->material.color)));
    // A sampler uniform holds a texture unit, not a texture name; 0 matches GL_TEXTURE0 below.
    glUniform1i(pattern_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(item.gpu->vertexArray);
    glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace bopple
