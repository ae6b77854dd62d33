/*
 * Draws runs of mesh items, with one shader variant per pairing of lit or unlit with a pattern.
 * Draw groups neighbouring items that SameDraw accepts, has Ready build their variant on first
 * need, packs per-object values into one uniform array and issues a single call for the run. The
 * program, winding and vertex array last set are remembered across calls to spare GL calls, so
 * Forget must follow foreign GL work. UsePatterns sizes the tables indexed by VariantOf's number
 * and has to come before drawing.
 */
#include "platform/render/MeshPainter.h"

#include "platform/render/FrameBlock.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneShaders.h"

#include <glm/gtc/type_ptr.hpp>

namespace bopple {

namespace {

// The variant's pattern: 0 plain, n the nth of the given patterns.
int PatternOf(const Material& material, const MeshLook& look, int patterns) {
    const int pattern = material.pattern != 0 ? material.pattern : look.pattern;
    // A number outside the given patterns falls back to plain: with 3 patterns, 5 gives 0. This
    // keeps VariantOf within the tables.
    return pattern > 0 && pattern <= patterns ? pattern : 0;
}

} // namespace

glm::vec4 MeshPainter::LinearColor(const glm::vec4& color) {
    // Negative channels are cut to 0 first, as squaring would turn -0.5 into 0.25. Alpha stays as
    // it is.
    const glm::vec3 rgb = glm::max(glm::vec3(color), glm::vec3(0.0f));
    return {rgb * rgb, color.w};
}

void MeshPainter::UsePatterns(const std::vector<ShaderPattern>& patterns) {
    patterns_ = patterns;
    const std::size_t variants = 2 * (patterns_.size() + 1);
    programs_ = std::vector<GlProgram>(variants);
    object_.assign(variants, -1);
    compiled_.assign(variants, Readiness::Not);
    boundProgram_ = 0;
}

bool MeshPainter::Ready(std::string& error) {
    return Ready(0, error);
}

bool MeshPainter::Ready(int variant, std::string& error) {
    // A variant is tried once; after a failure later calls return false and leave `error`
    // untouched.
    if (compiled_[variant] != Readiness::Not)
        return compiled_[variant] == Readiness::Ready;
    const int patterns = static_cast<int>(patterns_.size()) + 1;
    const bool lit = variant < patterns;
    // Undoes VariantOf: with 3 patterns there are 4 variants a half, so 6 is unlit with pattern 2,
    // found at patterns_[1].
    const int pattern = variant % patterns;
    const std::string name = std::string(lit ? "lit " : "unlit ") +
                             (pattern == 0 ? std::string("mesh") : patterns_[pattern - 1].name);
    const std::string fragment =
        shaders::MeshFragment(lit, pattern == 0 ? std::string() : patterns_[pattern - 1].glsl);
    GlProgram& p = programs_[variant];
    if (!p.Build(name.c_str(), shaders::kMeshVertex.c_str(), fragment.c_str(), error, kept_)) {
        compiled_[variant] = Readiness::Failed;
        return false;
    }
    FrameBlock::Attach(p);
    object_[variant] = p.Uniform("uObjects");
    compiled_[variant] = Readiness::Ready;
    // Makes the next draw call glUseProgram, whatever building left in use.
    boundProgram_ = 0;
    return true;
}

std::string MeshPainter::TakeError() {
    std::string error;
    error.swap(error_);
    return error;
}

int MeshPainter::VariantOf(const DrawItem& item) const {
    const Material& material = item.mesh->material;
    const int patterns = static_cast<int>(patterns_.size());
    return (material.lit ? 0 : patterns + 1) + PatternOf(material, item.gpu->look, patterns);
}

namespace {

// Four model columns, three normal matrix columns, then colour, surface values and pattern shape;
// the shader's array must be laid out alike.
constexpr int kObjectVectors = 10;

// A mirrored object turns its triangles' winding inside out.
GLenum FrontFaceOf(const DrawItem& item) {
    return glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW;
}

} // namespace

// Colours and surface values may differ, since they travel per object.
bool MeshPainter::SameDraw(const DrawItem& a, const DrawItem& b) const {
    return a.gpu == b.gpu && a.mesh && b.mesh && VariantOf(a) == VariantOf(b) &&
           FrontFaceOf(a) == FrontFaceOf(b);
}

void MeshPainter::Draw(const DrawItem* items, std::size_t count) {
    std::size_t first = 0;
    while (first < count) {
        // The run of instances of one draw.
        std::size_t end = first + 1;
        // Only neighbours join, so the caller's order decides how many draws result; a run past
        // the array's capacity continues in another draw.
        while (end < count && end - first < static_cast<std::size_t>(shaders::kMeshesPerDraw) &&
               SameDraw(items[first], items[end]))
            ++end;
        const DrawItem& item = items[first];
        const int variant = VariantOf(item);
        if (Ready(variant, error_)) {
            // Each object's values as the shader's "uObjects" array holds them.
            glm::vec4 objects[kObjectVectors * shaders::kMeshesPerDraw];
            for (std::size_t n = 0; n < end - first; ++n) {
                const DrawItem& one = items[first + n];
                const Material& material = one.mesh->material;
                glm::vec4* object = objects + kObjectVectors * n;
                // The inverse transpose keeps normals perpendicular under uneven scale: stretching
                // x by 2 scales the normal's x by 0.5.
                const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(one.model)));
                for (int i = 0; i < 4; ++i)
                    object[i] = one.model[i];
                for (int i = 0; i < 3; ++i)
                    object[4 + i] = glm::vec4(normalMatrix[i], 0.0f);
                object[7] = LinearColor(material.color);
                object[8] = {material.GetFloat("_Metallic"), material.GetFloat("_Glossiness"), 0.0f,
                             0.0f};
                object[9] = glm::vec4(one.gpu->look.patternShape, 0.0f);
            }
            const GLuint program = programs_[variant].Id();
            if (program != boundProgram_)
                glUseProgram(boundProgram_ = program);
            const GLenum front = FrontFaceOf(item);
            if (front != frontFace_)
                glFrontFace(frontFace_ = front);
            const GLsizei instances = static_cast<GLsizei>(end - first);
            // Uniforms go to the program in use, so this follows glUseProgram. Only the filled
            // part is sent: 3 instances make 30 vectors.
            glUniform4fv(object_[variant], kObjectVectors * instances, glm::value_ptr(objects[0]));
            if (item.gpu->vertexArray != boundArray_)
                glBindVertexArray(boundArray_ = item.gpu->vertexArray);
            if (instances == 1)
                glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
            else
                glDrawElementsInstanced(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT,
                                        nullptr, instances);
        }
        // Also reached when the variant failed, which skips the whole run.
        first = end;
    }
}

} // namespace bopple
