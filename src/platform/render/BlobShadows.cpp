/*
 * Turns the objects above a table into soft dark quads on its plane, drawn in instanced batches.
 * For each caster BlobOf works out place, size and strength, QuadOf lifts and pads the quad, and
 * Draw packs both into values_, which then goes to the shader slice by slice. Ready must have
 * succeeded first; depth and blending are left as the caller set them.
 */
#include "platform/render/BlobShadows.h"

#include "platform/render/FrameBlock.h"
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
    if (half.x == half.y) {
        // Round things throw round shadows however they turn.
        radius = half.x * std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                    glm::length(glm::vec3(m[2]))});
        alongX = {1, 0, 0};
        alongZ = {0, 0, 1};
        length = radius;
    } else {
        // Flattened axes shorten with tilt: a rod raised 60 degrees throws half its length, and
        // one standing on end throws no blob.
        radius = half.x * glm::length(alongX);
        length = half.y * glm::length(alongZ);
        if (radius <= 1e-6f || length <= 1e-6f)
            return false;
        alongX = glm::normalize(alongX);
        alongZ = glm::normalize(alongZ);
    }
    glm::vec3 centre{at.x, tableTop, at.z};
    const glm::vec3 ray = at - view.eye;
    // Blends from the drop straight down to the spot seen behind the object: 0 when forward.y is
    // -0.5 or higher, 0.5 at -0.7, 1 from -0.9 down. The ray test avoids dividing by a slope near
    // zero.
    const float fromAbove = glm::smoothstep(0.5f, 0.9f, -view.forward.y);
    if (fromAbove > 0.0f && ray.y < -1e-4f) {
        // With the eye at height 10, the object at 2 and the table at 0, t is 1.25: seen fully
        // from above, the blob grows by a quarter to look as large as the object.
        const float t = (tableTop - view.eye.y) / ray.y;
        centre = glm::mix(centre, view.eye + ray * t, fromAbove);
        const float apparent = glm::mix(1.0f, t, fromAbove);
        radius *= apparent;
        length *= apparent;
    }
    const glm::vec2 away = -glm::normalize(glm::vec2(kKeyLightDirection.x, kKeyLightDirection.z));
    // At height 1 with radius 0.5 the shift is 0.05 + 0.15 = 0.2.
    centre += glm::vec3(away.x, 0.0f, away.y) * (0.05f * height + 0.3f * radius);
    blob.centre = {centre.x, tableTop, centre.z};
    blob.alongX = alongX;
    blob.alongZ = alongZ;
    blob.radius = radius * (1.12f + 0.06f * height);
    // Both half extents grow by the same amount, so a round blob stays round.
    blob.halfLength = length + (blob.radius - radius);
    // A thin thing's shadow is mostly half-shadow.
    const float thin = glm::clamp(radius / 0.12f, 0.35f, 1.0f);
    // On the table a radius of 0.06 gives 0.4; at height 4 that halves to 0.2.
    blob.strength = 0.8f * thin / (1.0f + 0.25f * height);
    return true;
}

BlobQuad QuadOf(const Blob& blob) {
    BlobQuad quad;
    // Just above the table, so that the table's own depth never hides it.
    quad.centre = blob.centre + glm::vec3(0.0f, 0.002f, 0.0f);
    // Both axes get the same margin, 2% of the blob's radius.
    quad.halfSize = {blob.radius * 1.02f, blob.halfLength + blob.radius * 0.02f};
    quad.halfX = blob.alongX * quad.halfSize.x;
    quad.halfZ = blob.alongZ * quad.halfSize.y;
    return quad;
}

bool BlobShadows::Ready(std::string& error, const ProgramBinaryCache* programs) {
    if (!program_.Build("blob shadow", shaders::kBlobVertex.c_str(), shaders::kBlobFragment.c_str(),
                        error, programs))
        return false;
    FrameBlock::Attach(program_);
    blobs_ = program_.Uniform("uBlobs");
    tableCentre_ = program_.Uniform("uTableCentre");
    tableShape_ = program_.Uniform("uTableShape");
    return true;
}

void BlobShadows::Draw(const DrawItem& table,
                       std::initializer_list<const std::vector<DrawItem>*> casters,
                       const FrameView& view, const UnitQuad& quad) {
    const glm::vec3 top{table.model[3]};
    const float scaleX = glm::length(glm::vec3(table.model[0]));
    const float scaleZ = glm::length(glm::vec3(table.model[2]));
    const glm::vec3 shape = table.gpu->look.backdropShape * glm::vec3(scaleX, scaleZ, scaleX);
    values_.clear();
    for (const std::vector<DrawItem>* group : casters)
        for (const DrawItem& caster : *group) {
            Blob blob;
            if (!BlobOf(caster, top.y, view, blob))
                continue;
            const BlobQuad onTable = QuadOf(blob);
            // The order of these four vectors must match what the shader reads, and the count
            // below divides by four.
            values_.push_back(glm::vec4(onTable.centre, blob.radius));
            values_.push_back(glm::vec4(onTable.halfX, onTable.halfSize.x));
            values_.push_back(glm::vec4(onTable.halfZ, onTable.halfSize.y));
            values_.push_back(glm::vec4(blob.strength, 0.0f, 0.0f, 0.0f));
        }
    if (values_.empty())
        return;
    glUseProgram(program_.Id());
    glUniform3fv(tableCentre_, 1, glm::value_ptr(top));
    glUniform3fv(tableShape_, 1, glm::value_ptr(shape));
    const std::size_t count = values_.size() / 4;
    for (std::size_t first = 0; first < count; first += shaders::kBlobsPerDraw) {
        // The last batch takes the remainder: at 16 a draw, 40 blobs would go as 16, 16 and 8.
        const std::size_t n = std::min<std::size_t>(shaders::kBlobsPerDraw, count - first);
        glUniform4fv(blobs_, static_cast<GLsizei>(4 * n), glm::value_ptr(values_[4 * first]));
        quad.DrawInstances(static_cast<GLsizei>(n));
    }
}

} // namespace bopple
