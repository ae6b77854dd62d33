/*
 * Draws a mesh with one of ten shader variants, compiled on first use. Draw gets the variant's
 * number from VariantOf, has Ensure compile that program and look up its uniforms, then sets the
 * item's matrices, colour and material values. The number indexes compiled_, programs_ and
 * uniforms_ alike. A compile error met while drawing waits in error_ until TakeError fetches it.
 */
#include "platform/render/MeshPainter.h"

#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneShaders.h"

#include <glm/gtc/type_ptr.hpp>

namespace bopple {

namespace {

// These values index both tables below and go into the variant number, so their order must match
// the tables and their count kPatterns. They are not MeshPattern's values: Stripes is 5 there and
// 2 here.
enum Pattern { kPlain = 0, kEye = 1, kStripes = 2, kPlate = 3, kWall = 4 };

constexpr const char* kPatternDefines[] = {"", "#define PATTERN_EYE 1\n",
                                           "#define PATTERN_STRIPES 1\n",
                                           "#define PATTERN_PLATE 1\n", "#define PATTERN_WALL 1\n"};
constexpr const char* kPatternNames[] = {"mesh", "eye", "straw", "plate", "wall"};

int PatternOf(const Material& material, const MeshLook& look) {
    // The material's pattern overrides the mesh's. Table has no case here and draws plain.
    switch (material.pattern != MeshPattern::None ? material.pattern : look.pattern) {
    case MeshPattern::Stripes: return kStripes;
    case MeshPattern::Eye: return kEye;
    case MeshPattern::Plate: return kPlate;
    case MeshPattern::Wall: return kWall;
    default: return kPlain;
    }
}

} // namespace

glm::vec4 MeshPainter::LinearColor(const glm::vec4& color) {
    // Negative values are clamped first, as squaring would turn -0.5 into 0.25.
    const glm::vec3 rgb = glm::max(glm::vec3(color), glm::vec3(0.0f));
    return {rgb * rgb, color.w};
}

bool MeshPainter::Build(std::string& error) {
    return Ensure(kPlain, error);
}

bool MeshPainter::Built() const {
    // True after a failed attempt as well.
    return compiled_[kPlain] != Compiled::Not;
}

bool MeshPainter::Ensure(int variant, std::string& error) {
    // A variant that failed is not tried again: later calls return false and leave `error` as it
    // was.
    if (compiled_[variant] != Compiled::Not)
        return compiled_[variant] == Compiled::Yes;
    // Undoes VariantOf's sum: an unlit plate is 5 + 3 = 8, which is not below 5, and 8 % 5 gives 3
    // back.
    const bool lit = variant < kPatterns;
    const int pattern = variant % kPatterns;
    const std::string name = std::string(lit ? "lit " : "unlit ") + kPatternNames[pattern];
    const std::string fragment =
        shaders::MeshFragment(std::string(lit ? "#define LIT 1\n" : "") + kPatternDefines[pattern]);
    GlProgram& p = programs_[variant];
    if (!p.Build(name.c_str(), shaders::kMeshVertex, fragment.c_str(), error, kept_)) {
        compiled_[variant] = Compiled::Failed;
        return false;
    }
    // Filled by position, so this must follow the order of the fields in Uniforms.
    uniforms_[variant] = {p.Uniform("uModel"),          p.Uniform("uNormalMatrix"),
                          p.Uniform("uViewProjection"), p.Uniform("uColor"),
                          p.Uniform("uMetallic"),       p.Uniform("uGlossiness"),
                          p.Uniform("uPatternShape"),   p.Uniform("uCameraPosition")};
    compiled_[variant] = Compiled::Yes;
    return true;
}

std::string MeshPainter::TakeError() {
    std::string error;
    error.swap(error_);
    return error;
}

int MeshPainter::VariantOf(const DrawItem& item) {
    const Material& material = item.mesh->material;
    return (material.lit ? 0 : kPatterns) + PatternOf(material, item.gpu->look);
}

void MeshPainter::Draw(const DrawItem& item, const FrameView& view) {
    const Material& material = item.mesh->material;
    const MeshLook& look = item.gpu->look;
    const int variant = VariantOf(item);
    if (!Ensure(variant, error_))
        return;
    const Uniforms& u = uniforms_[variant];
    const glm::mat3 linear(item.model);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale: scaling
    // by (2, 1, 1) gives (0.5, 1, 1) here.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUseProgram(programs_[variant].Id());
    // A mirrored object turns its triangles' winding inside out.
    glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(view.eye));
    glUniform4fv(u.color, 1, glm::value_ptr(LinearColor(material.color)));
    glUniform1f(u.metallic, material.GetFloat("_Metallic"));
    glUniform1f(u.glossiness, material.GetFloat("_Glossiness"));
    glUniform3fv(u.patternShape, 1, glm::value_ptr(look.patternShape));
    glBindVertexArray(item.gpu->vertexArray);
    glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
}

} // namespace bopple
