#include "platform/render/MeshPainter.h"

#include "platform/render/FrameBlock.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneShaders.h"

#include <glm/gtc/type_ptr.hpp>

namespace bopple {

namespace {

enum Pattern { kPlain = 0, kEye = 1, kStripes = 2, kPlate = 3, kWall = 4 };

constexpr const char* kPatternDefines[] = {"", "#define PATTERN_EYE 1\n",
                                           "#define PATTERN_STRIPES 1\n",
                                           "#define PATTERN_PLATE 1\n", "#define PATTERN_WALL 1\n"};
constexpr const char* kPatternNames[] = {"mesh", "eye", "straw", "plate", "wall"};

int PatternOf(const Material& material, const MeshLook& look) {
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
    const glm::vec3 rgb = glm::max(glm::vec3(color), glm::vec3(0.0f));
    return {rgb * rgb, color.w};
}

bool MeshPainter::Build(std::string& error) {
    return Ensure(kPlain, error);
}

bool MeshPainter::Built() const {
    return compiled_[kPlain] != Readiness::Not;
}

bool MeshPainter::Ensure(int variant, std::string& error) {
    if (compiled_[variant] != Readiness::Not)
        return compiled_[variant] == Readiness::Ready;
    const bool lit = variant < kPatterns;
    const int pattern = variant % kPatterns;
    const std::string name = std::string(lit ? "lit " : "unlit ") + kPatternNames[pattern];
    const std::string fragment =
        shaders::MeshFragment(std::string(lit ? "#define LIT 1\n" : "") + kPatternDefines[pattern]);
    GlProgram& p = programs_[variant];
    if (!p.Build(name.c_str(), shaders::kMeshVertex.c_str(), fragment.c_str(), error, kept_)) {
        compiled_[variant] = Readiness::Failed;
        return false;
    }
    FrameBlock::Attach(p);
    object_[variant] = p.Uniform("uObject");
    compiled_[variant] = Readiness::Ready;
    boundProgram_ = 0;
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

void MeshPainter::Draw(const DrawItem& item) {
    const Material& material = item.mesh->material;
    const MeshLook& look = item.gpu->look;
    const int variant = VariantOf(item);
    if (!Ensure(variant, error_))
        return;
    const glm::mat3 linear(item.model);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // The object's values as the shader's "uObject" array holds them.
    glm::vec4 object[10];
    for (int i = 0; i < 4; ++i)
        object[i] = item.model[i];
    for (int i = 0; i < 3; ++i)
        object[4 + i] = glm::vec4(normalMatrix[i], 0.0f);
    object[7] = LinearColor(material.color);
    object[8] = {material.GetFloat("_Metallic"), material.GetFloat("_Glossiness"), 0.0f, 0.0f};
    object[9] = glm::vec4(look.patternShape, 0.0f);
    const GLuint program = programs_[variant].Id();
    if (program != boundProgram_)
        glUseProgram(boundProgram_ = program);
    // A mirrored object turns its triangles' winding inside out.
    const GLenum front = glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW;
    if (front != frontFace_)
        glFrontFace(frontFace_ = front);
    glUniform4fv(object_[variant], 10, glm::value_ptr(object[0]));
    if (item.gpu->vertexArray != boundArray_)
        glBindVertexArray(boundArray_ = item.gpu->vertexArray);
    glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
}

} // namespace bopple
