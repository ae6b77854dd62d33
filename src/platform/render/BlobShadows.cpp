/*
 * Draws a soft dark blob on the table for each caster that throws one. Draw takes the table's
 * height from its model matrix, then for each caster has BlobOf work out the blob's place, size
 * and strength, and QuadOf the slightly larger quad that carries it to the shader. Build must have
 * succeeded first, since Draw uses its program and uniform locations.
 */
#include "platform/render/BlobShadows.h"

#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/UnitQuad.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace bopple {

bool BlobOf(const DrawItem& caster, float tableTop, const FrameView& view, Blob& blob) {
    if (!caster.mesh || !caster.gpu || !caster.mesh->castShadow)
        return false;
    const glm::vec2 half = caster.gpu->look.blobHalfSize;
    if (half.x <= 0.0f)
        return false;
    const glm::vec3 at{caster.model[3]};
    const float height = at.y - tableTop;
    if (height < 0.0f)
        return false; // under the table: nothing to cast on
    const glm::mat4& m = caster.model;
    glm::vec3 alongX{m[0]}, alongZ{m[2]};
    alongX.y = alongZ.y = 0.0f;
    float radius = 0.0f, length = 0.0f;
    // Equal half sizes mark a round caster: its largest axis scale sets the radius, and fixed
    // world axes serve because turning changes nothing.
    if (half.x == half.y) {
        // Round things throw round shadows however they turn.
        radius = half.x * std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                    glm::length(glm::vec3(m[2]))});
        alongX = {1, 0, 0};
        alongZ = {0, 0, 1};
        length = radius;
    } else {
        // The axes are already flattened onto the table, so tilt shortens the footprint: a long
        // axis raised 60 degrees counts for half its length. One standing upright has no direction
        // left to normalize, hence the test below.
        radius = half.x * glm::length(alongX);
        length = half.y * glm::length(alongZ);
        if (radius <= 1e-6f || length <= 1e-6f)
            return false;
        alongX = glm::normalize(alongX);
        alongZ = glm::normalize(alongZ);
    }
    glm::vec3 centre{at.x, tableTop, at.z};
    const glm::vec3 ray = at - view.eye;
    // Blends from straight down to the camera's line of sight: 0 up to a downward component of
    // 0.5, one half at 0.7, 1 from 0.9.
    const float fromAbove = glm::smoothstep(0.5f, 0.9f, -view.forward.y);
    if (fromAbove > 0.0f && ray.y < -1e-4f) {
        // The sight line through the object meets the table at t. With the eye 10 above the table
        // and the object 2 above it, t is -10 / -8 = 1.25, and the blob grows by as much to cover
        // the same part of the view.
        const float t = (tableTop - view.eye.y) / ray.y;
        centre = glm::mix(centre, view.eye + ray * t, fromAbove);
        const float apparent = glm::mix(1.0f, t, fromAbove);
        radius *= apparent;
        length *= apparent;
    }
    const glm::vec2 away = -glm::normalize(glm::vec2(kKeyLightDirection.x, kKeyLightDirection.z));
    centre += glm::vec3(away.x, 0.0f, away.y) * (0.05f * height + 0.3f * radius);
    blob.centre = {centre.x, tableTop, centre.z};
    blob.alongX = alongX;
    blob.alongZ = alongZ;
    blob.radius = radius * (1.12f + 0.06f * height);
    // Grows by the same distance as the radius, not the same factor, so the soft margin is even
    // all round and a round blob stays round.
    blob.halfLength = length + (blob.radius - radius);
    // A thin thing's shadow is mostly half-shadow.
    const float thin = glm::clamp(radius / 0.12f, 0.35f, 1.0f);
    // Uses the radius before widening: 0.06 at height 2 gives thin 0.5 and strength 0.8 * 0.5 /
    // 1.5, about 0.27.
    blob.strength = 0.8f * thin / (1.0f + 0.25f * height);
    return true;
}

BlobQuad QuadOf(const Blob& blob) {
    BlobQuad quad;
    // Just above the table, so that the table's own depth never hides it.
    quad.centre = blob.centre + glm::vec3(0.0f, 0.002f, 0.0f);
    // Both sides get the same margin, 2% of the radius.
    quad.halfSize = {blob.radius * 1.02f, blob.halfLength + blob.radius * 0.02f};
    quad.halfX = blob.alongX * quad.halfSize.x;
    quad.halfZ = blob.alongZ * quad.halfSize.y;
    return quad;
}

bool BlobShadows::Build(std::string& error, const ProgramBinaryCache* programs) {
    if (!program_.Build("blob shadow", shaders::kBlobVertex, shaders::kBlobFragment, error,
                        programs))
        return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    centre_ = program_.Uniform("uCentre");
    axisX_ = program_.Uniform("uAxisX");
    axisZ_ = program_.Uniform("uAxisZ");
    halfSize_ = program_.Uniform("uHalfSize");
    radius_ = program_.Uniform("uRadius");
    strength_ = program_.Uniform("uStrength");
    tableCentre_ = program_.Uniform("uTableCentre");
    tableShape_ = program_.Uniform("uTableShape");
    return true;
}

void BlobShadows::Draw(const DrawItem& table, const std::vector<DrawItem>& casters,
                       const FrameView& view, const UnitQuad& quad) const {
    const glm::vec3 top{table.model[3]};
    const float scaleX = glm::length(glm::vec3(table.model[0]));
    const float scaleZ = glm::length(glm::vec3(table.model[2]));
    const glm::vec3 shape = table.gpu->look.backdropShape * glm::vec3(scaleX, scaleZ, scaleX);
    glUseProgram(program_.Id());
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(tableCentre_, 1, glm::value_ptr(top));
    glUniform3fv(tableShape_, 1, glm::value_ptr(shape));
    for (const DrawItem& caster : casters) {
        Blob blob;
        if (!BlobOf(caster, top.y, view, blob))
            continue;
        const BlobQuad onTable = QuadOf(blob);
        glUniform3fv(centre_, 1, glm::value_ptr(onTable.centre));
        glUniform3fv(axisX_, 1, glm::value_ptr(onTable.halfX));
        glUniform3fv(axisZ_, 1, glm::value_ptr(onTable.halfZ));
        glUniform2fv(halfSize_, 1, glm::value_ptr(onTable.halfSize));
        glUniform1f(radius_, blob.radius);
        glUniform1f(strength_, blob.strength);
        quad.Draw();
    }
}

} // namespace bopple
