/*
 * Builds one backdrop's program and draws items with it. Ready puts the sources together, ties the
 * program to the shared frame block and keeps the look and the uniform locations; Draw, which
 * needs a successful Ready and a filled frame block, sends the item's own values and draws its
 * indexed triangles.
 */
#include "platform/render/BackdropPainter.h"

#include "platform/render/FrameBlock.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshPainter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneShaders.h"

#include <glm/gtc/type_ptr.hpp>

namespace bopple {

bool BackdropPainter::Ready(const BackdropShader& shader, const MeshLook& look, std::string& error,
                            const ProgramBinaryCache* programs) {
    const std::string vertex = shaders::SceneShader(shader.vertex);
    const std::string fragment = shaders::SceneShader(shader.fragment);
    if (!program_.Build(shader.name.c_str(), vertex.c_str(), fragment.c_str(), error, programs))
        return false;
    FrameBlock::Attach(program_);
    look_ = look;
    model_ = program_.Uniform("uModel");
    normalMatrix_ = program_.Uniform("uNormalMatrix");
    color_ = program_.Uniform("uColor");
    patternShape_ = program_.Uniform("uPatternShape");
    backdropShape_ = program_.Uniform("uBackdropShape");
    return true;
}

void BackdropPainter::Draw(const DrawItem& item) const {
    const glm::mat3 linear(item.model);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale; the
    // model's scale must not be zero on an axis.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUseProgram(program_.Id());
    // A mirroring model reverses the winding: scale (-1, 1, 1) has determinant -1 and takes
    // GL_CCW.
    glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(color_, 1, glm::value_ptr(MeshPainter::LinearColor(item.mesh->material.color)));
    glUniform3fv(patternShape_, 1, glm::value_ptr(look_.patternShape));
    glUniform3fv(backdropShape_, 1, glm::value_ptr(look_.backdropShape));
    glBindVertexArray(item.gpu->vertexArray);
    glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
}

} // namespace bopple
