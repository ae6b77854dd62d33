#include "platform/render/SceneRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/GameMeshes.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Particles.h"
#include "platform/render/SceneShaders.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bopple {

namespace {

// Toward the key light (the same as the mesh shader's): blob shadows lean
// away from it a little.
const glm::vec3 kKeyDirection{-0.6202f, 0.7803f, 0.08f};

// The mesh shader's variants: lit or unlit, times the painted patterns.
enum MeshVariantPattern {
    kPlain = 0,
    kEye = 1,
    kStripes = 2,
    kPlate = 3,
    kWall = 4,
    kPatternCount = 5
};
constexpr int kMeshVariants = 2 * kPatternCount;

int VariantOf(const Material& material, const MeshLook& look) {
    const bool lit = material.shader != "unlit";
    int pattern = kPlain;
    if (material.shader == "straw")
        pattern = kStripes;
    else if (look.pattern == MeshPattern::Eye)
        pattern = kEye;
    else if (look.pattern == MeshPattern::Plate)
        pattern = kPlate;
    else if (look.pattern == MeshPattern::Wall)
        pattern = kWall;
    return (lit ? 0 : kPatternCount) + pattern;
}

std::string DefinesOf(int variant) {
    std::string defines = variant < kPatternCount ? "#define LIT 1\n" : "";
    switch (variant % kPatternCount) {
    case kEye: defines += "#define PATTERN_EYE 1\n"; break;
    case kStripes: defines += "#define PATTERN_STRIPES 1\n"; break;
    case kPlate: defines += "#define PATTERN_PLATE 1\n"; break;
    case kWall: defines += "#define PATTERN_WALL 1\n"; break;
    default: break;
    }
    return defines;
}

const char* VariantName(int variant) {
    static const char* const names[kMeshVariants] = {
        "lit mesh",   "lit eye",   "lit straw",   "lit plate",   "lit wall",
        "unlit mesh", "unlit eye", "unlit straw", "unlit plate", "unlit wall"};
    return names[variant];
}

// Display values to linear light, as the shaders light in (gamma 2).
glm::vec4 LinearColor(const glm::vec4& c) {
    const glm::vec3 rgb = glm::max(glm::vec3(c), glm::vec3(0.0f));
    return {rgb * rgb, c.w};
}

struct MeshUniforms {
    GLint model = -1, normalMatrix = -1, viewProjection = -1, color = -1, metallic = -1,
          glossiness = -1, patternShape = -1, cameraPosition = -1;
};

struct TableUniforms {
    GLint model, normalMatrix, viewProjection, uvToTexture, color, pattern, cameraPosition;
};

struct BlobUniforms {
    GLint viewProjection, centre, axisX, axisZ, halfSize, radius, strength, tableCentre, tableShape;
};

struct SpriteUniforms {
    GLint viewProjection, centre, axisX, axisY, color, picture, time;
};

struct ParticleUniforms {
    GLint viewProjection, cameraRight, cameraUp;
};

// One thing to draw this frame.
struct DrawItem {
    const MeshRenderer* mesh = nullptr;
    const GpuMesh* gpu = nullptr;
    const SpriteRenderer* sprite = nullptr;
    glm::mat4 model{1.0f};
    float depth = 0.0f; // along the camera's forward axis
};

} // namespace

struct SceneRenderer::Impl {
    bool ready = false;
    MeshLibrary meshes;
    GlProgram meshPrograms[kMeshVariants];
    GlProgram tableProgram, blobProgram, spriteProgram, particleProgram;
    MeshUniforms mesh[kMeshVariants];
    TableUniforms table{};
    GLuint tableTexture = 0;
    glm::vec4 uvToTexture{1.0f, 1.0f, 0.0f, 0.0f};
    BlobUniforms blob{};
    SpriteUniforms sprite{};
    ParticleUniforms particle{};
    GLuint quadArray = 0, quadBuffer = 0;
    GLuint particleArray = 0, particleBuffer = 0;

    ParticleSystem particles;
    std::vector<ParticleSprite> particleSprites;
    double lastDrawTime = -1.0;

    // Reused every frame.
    std::vector<DrawItem> backdrops, opaque, transparent;
    const DrawItem* shadowReceiver = nullptr; // the table, if one is shown

    // The table as last painted, and what it was painted with.
    GLuint cacheFramebuffer = 0, cacheColor = 0;
    int cacheWidth = 0, cacheHeight = 0;
    std::vector<float> cacheSignature, signature;

    ~Impl() {
        glDeleteFramebuffers(1, &cacheFramebuffer);
        glDeleteRenderbuffers(1, &cacheColor);
        glDeleteTextures(1, &tableTexture);
        glDeleteVertexArrays(1, &quadArray);
        glDeleteBuffers(1, &quadBuffer);
        glDeleteVertexArrays(1, &particleArray);
        glDeleteBuffers(1, &particleBuffer);
    }

    bool Build(std::string& error);
    void LookUpUniforms();
    void MakeQuads();
    bool BakeTable(const GlProgram& bake, const MeshLook& look, std::string& error);
    void DrawMesh(const DrawItem& item, const glm::mat4& viewProjection,
                  const glm::vec3& cameraPosition) const;
    void DrawTable(const DrawItem& item, const glm::mat4& viewProjection,
                   const glm::vec3& cameraPosition) const;
    void Gather(Scene& scene, const glm::vec3& eye, const glm::vec3& forward);
    void PaintBackdrops(const glm::mat4& viewProjection, const glm::vec3& eye);
    bool EnsureCache(int width, int height);
    void DrawBackground(const Viewport& viewport, const glm::vec4& background,
                        const glm::mat4& viewProjection, const glm::vec3& eye);
    void DrawBlobs(const DrawItem& table, const glm::mat4& viewProjection, const glm::vec3& eye,
                   const glm::vec3& forward) const;
    void DrawSprite(const DrawItem& item, const glm::mat4& viewProjection, const GameObject& camera,
                    float time) const;
    void DrawParticles(const glm::mat4& viewProjection, const GameObject& camera);
};

bool SceneRenderer::Impl::Build(std::string& error) {
    for (int v = 0; v < kMeshVariants; ++v) {
        const std::string fragment = shaders::MeshFragment(DefinesOf(v));
        if (!meshPrograms[v].Build(VariantName(v), shaders::kMeshVertex, fragment.c_str(), error))
            return false;
    }
    const std::string tableVertex = shaders::TableVertex();
    const std::string tableFragment = shaders::TableFragment();
    GlProgram bake;
    if (!tableProgram.Build("table", tableVertex.c_str(), tableFragment.c_str(), error) ||
        !bake.Build("table bake", shaders::kTableBakeVertex, shaders::kTableBakeFragment, error) ||
        !blobProgram.Build("blob shadow", shaders::kBlobVertex, shaders::kBlobFragment, error) ||
        !spriteProgram.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, error) ||
        !particleProgram.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment,
                               error))
        return false;
    LookUpUniforms();
    MakeQuads();
    const std::vector<NamedMesh> built = BuildGameMeshes();
    meshes.Upload(built);
    for (const NamedMesh& m : built)
        if (m.look.pattern == MeshPattern::Table)
            return BakeTable(bake, m.look, error);
    return true;
}

void SceneRenderer::Impl::LookUpUniforms() {
    for (int v = 0; v < kMeshVariants; ++v) {
        const GlProgram& m = meshPrograms[v];
        mesh[v] = {m.Uniform("uModel"),          m.Uniform("uNormalMatrix"),
                   m.Uniform("uViewProjection"), m.Uniform("uColor"),
                   m.Uniform("uMetallic"),       m.Uniform("uGlossiness"),
                   m.Uniform("uPatternShape"),   m.Uniform("uCameraPosition")};
    }
    const GlProgram& t = tableProgram;
    table = {t.Uniform("uModel"),         t.Uniform("uNormalMatrix"), t.Uniform("uViewProjection"),
             t.Uniform("uUvToTexture"),   t.Uniform("uColor"),        t.Uniform("uPattern"),
             t.Uniform("uCameraPosition")};
    const GlProgram& b = blobProgram;
    blob = {b.Uniform("uViewProjection"), b.Uniform("uCentre"),      b.Uniform("uAxisX"),
            b.Uniform("uAxisZ"),          b.Uniform("uHalfSize"),    b.Uniform("uRadius"),
            b.Uniform("uStrength"),       b.Uniform("uTableCentre"), b.Uniform("uTableShape")};
    const GlProgram& s = spriteProgram;
    sprite = {s.Uniform("uViewProjection"),
              s.Uniform("uCentre"),
              s.Uniform("uAxisX"),
              s.Uniform("uAxisY"),
              s.Uniform("uColor"),
              s.Uniform("uPicture"),
              s.Uniform("uTime")};
    const GlProgram& p = particleProgram;
    particle = {p.Uniform("uViewProjection"), p.Uniform("uCameraRight"), p.Uniform("uCameraUp")};
}

void SceneRenderer::Impl::MakeQuads() {
    // A quad from (-1, -1) to (1, 1) as a triangle strip: for blobs and
    // sprites alone, and for particles with one instance each.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &quadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);

    glGenVertexArrays(1, &quadArray);
    glBindVertexArray(quadArray);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenVertexArrays(1, &particleArray);
    glBindVertexArray(particleArray);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(ParticleSystem::kMaxParticles * sizeof(ParticleSprite)),
                 nullptr, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleSprite));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleSprite, position)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleSprite, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool SceneRenderer::Impl::BakeTable(const GlProgram& bake, const MeshLook& look,
                                    std::string& error) {
    // About one texel per screen pixel in the top view, with mipmaps for the
    // close-up's distant part of the table.
    constexpr float kTexelsPerMetre = 128.0f;
    const glm::vec2 half{look.backdropShape.x, look.backdropShape.y};
    const int width = std::max(16, static_cast<int>(2.0f * half.x * kTexelsPerMetre));
    const int height = std::max(16, static_cast<int>(2.0f * half.y * kTexelsPerMetre));
    glGenTextures(1, &tableTexture);
    glBindTexture(GL_TEXTURE_2D, tableTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    std::vector<std::uint8_t> pixels;
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tableTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glUseProgram(bake.Id());
        glUniform2fv(bake.Uniform("uHalfSize"), 1, glm::value_ptr(half));
        glUniform3fv(bake.Uniform("uMatShape"), 1, glm::value_ptr(look.patternShape));
        glUniform3fv(bake.Uniform("uOutlineShape"), 1, glm::value_ptr(look.backdropShape));
        glBindVertexArray(quadArray);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        glUseProgram(0);
        pixels.resize(static_cast<std::size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    glDeleteFramebuffers(1, &framebuffer);
    if (!complete) {
        error = "the table's pattern cannot be painted: no framebuffer for a texture";
        return false;
    }
    glDeleteTextures(1, &tableTexture);
    glGenTextures(1, &tableTexture);
    glBindTexture(GL_TEXTURE_2D, tableTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    uvToTexture = {0.5f / half.x, 0.5f / half.y, 0.5f, 0.5f};
    return true;
}

void SceneRenderer::Impl::DrawMesh(const DrawItem& item, const glm::mat4& viewProjection,
                                   const glm::vec3& cameraPosition) const {
    const glm::mat3 linear(item.model);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const Material& material = item.mesh->material;
    const MeshLook& look = item.gpu->look;
    const int variant = VariantOf(material, look);
    const MeshUniforms& u = mesh[variant];
    glUseProgram(meshPrograms[variant].Id());
    // A mirrored object turns its triangles' winding inside out.
    glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(cameraPosition));
    glUniform4fv(u.color, 1, glm::value_ptr(LinearColor(material.color)));
    glUniform1f(u.metallic, material.GetFloat("_Metallic"));
    glUniform1f(u.glossiness, material.GetFloat("_Glossiness"));
    glUniform3fv(u.patternShape, 1, glm::value_ptr(look.patternShape));
    glBindVertexArray(item.gpu->vertexArray);
    glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
}

void SceneRenderer::Impl::DrawTable(const DrawItem& item, const glm::mat4& viewProjection,
                                    const glm::vec3& cameraPosition) const {
    const glm::mat3 linear(item.model);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUseProgram(tableProgram.Id());
    glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    glUniformMatrix4fv(table.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(table.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniformMatrix4fv(table.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(table.cameraPosition, 1, glm::value_ptr(cameraPosition));
    glUniform4fv(table.uvToTexture, 1, glm::value_ptr(uvToTexture));
    glUniform4fv(table.color, 1, glm::value_ptr(LinearColor(item.mesh->material.color)));
    glUniform1i(table.pattern, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tableTexture);
    glBindVertexArray(item.gpu->vertexArray);
    glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SceneRenderer::Impl::DrawBlobs(const DrawItem& table, const glm::mat4& viewProjection,
                                    const glm::vec3& eye, const glm::vec3& forward) const {
    const glm::vec3 top{table.model * glm::vec4(0, 0, 0, 1)};
    const glm::vec3 shape =
        table.gpu->look.backdropShape * glm::vec3(glm::length(glm::vec3(table.model[0])),
                                                  glm::length(glm::vec3(table.model[2])),
                                                  glm::length(glm::vec3(table.model[0])));
    glUseProgram(blobProgram.Id());
    glUniformMatrix4fv(blob.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(blob.tableCentre, 1, glm::value_ptr(top));
    glUniform3fv(blob.tableShape, 1, glm::value_ptr(shape));
    glBindVertexArray(quadArray);
    for (const std::vector<DrawItem>* list : {&opaque, &transparent})
        for (const DrawItem& item : *list) {
            if (!item.mesh || !item.mesh->castShadow || item.gpu->look.blobHalfSize.x <= 0.0f)
                continue;
            const glm::vec3 at{item.model[3]};
            const float height = at.y - top.y;
            if (height < 0.0f)
                continue; // under the table: nothing to cast on
            const glm::vec2 half = item.gpu->look.blobHalfSize;
            glm::vec3 axisX{item.model[0]}, axisZ{item.model[2]};
            axisX.y = axisZ.y = 0.0f;
            float radius = 0.0f, length = 0.0f;
            if (half.x == half.y) {
                // Round things throw round shadows however they turn.
                radius = half.x * std::max({glm::length(glm::vec3(item.model[0])),
                                            glm::length(glm::vec3(item.model[1])),
                                            glm::length(glm::vec3(item.model[2]))});
                axisX = {1, 0, 0};
                axisZ = {0, 0, 1};
                length = radius;
            } else {
                radius = half.x * glm::length(axisX);
                length = half.y * glm::length(axisZ);
                if (radius <= 1e-6f || length <= 1e-6f)
                    continue;
                axisX = glm::normalize(axisX);
                axisZ = glm::normalize(axisZ);
            }
            // Seen from above, the shadow lies where the camera sees the
            // object against the table, at the size it appears there, so
            // that things read as standing on it (a cartoon drop shadow);
            // from the side it falls straight down. Either way it leans a
            // little away from the light, and higher up it spreads and fades.
            glm::vec3 centre{at.x, top.y, at.z};
            const glm::vec3 ray = at - eye;
            const float fromAbove = glm::smoothstep(0.5f, 0.9f, -forward.y);
            if (fromAbove > 0.0f && ray.y < -1e-4f) {
                const float t = (top.y - eye.y) / ray.y;
                const glm::vec3 behind = eye + ray * t;
                centre = glm::mix(centre, behind, fromAbove);
                const float apparent = glm::mix(1.0f, t, fromAbove);
                radius *= apparent;
                length *= apparent;
            }
            const glm::vec2 lean = -glm::vec2(kKeyDirection.x, kKeyDirection.z) /
                                   glm::length(glm::vec2(kKeyDirection.x, kKeyDirection.z));
            centre += glm::vec3(lean.x, 0.0f, lean.y) * (0.05f * height + 0.3f * radius);
            centre.y = top.y + 0.002f;
            const float shadowRadius = radius * (1.12f + 0.06f * height);
            const float shadowLength = length + (shadowRadius - radius);
            // A thin thing's shadow is mostly half-shadow.
            const float thin = glm::clamp(radius / 0.12f, 0.35f, 1.0f);
            const float strength = 0.8f * thin / (1.0f + 0.25f * height);
            const glm::vec2 quad{shadowRadius * 1.02f, shadowLength + shadowRadius * 0.02f};
            glUniform3fv(blob.centre, 1, glm::value_ptr(centre));
            glUniform3fv(blob.axisX, 1, glm::value_ptr(axisX * quad.x));
            glUniform3fv(blob.axisZ, 1, glm::value_ptr(axisZ * quad.y));
            glUniform2fv(blob.halfSize, 1, glm::value_ptr(quad));
            glUniform1f(blob.radius, shadowRadius);
            glUniform1f(blob.strength, strength);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
}

void SceneRenderer::Impl::DrawSprite(const DrawItem& item, const glm::mat4& viewProjection,
                                     const GameObject& camera, float time) const {
    const SpriteRenderer& s = *item.sprite;
    const GameObject& object = s.Object();
    const glm::vec3 scale = object.LossyScale();
    const glm::vec2 half = s.size * glm::vec2(std::abs(scale.x), std::abs(scale.y)) * 0.5f;
    const glm::vec3 right = s.billboard ? camera.Right() : object.Right();
    const glm::vec3 up = s.billboard ? camera.Up() : object.Up();
    const glm::vec3 centre{item.model[3]};
    glUseProgram(spriteProgram.Id());
    glUniformMatrix4fv(sprite.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(sprite.centre, 1, glm::value_ptr(centre));
    glUniform3fv(sprite.axisX, 1, glm::value_ptr(right * half.x));
    glUniform3fv(sprite.axisY, 1, glm::value_ptr(up * half.y));
    glUniform4fv(sprite.color, 1, glm::value_ptr(s.color));
    glUniform1i(sprite.picture, s.picture == "shock_frame" ? 1 : 0);
    glUniform1f(sprite.time, time);
    glBindVertexArray(quadArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void SceneRenderer::Impl::DrawParticles(const glm::mat4& viewProjection, const GameObject& camera) {
    particles.Sprites(particleSprites);
    if (particleSprites.empty())
        return;
    const glm::vec3 right = camera.Right();
    const glm::vec3 up = camera.Up();
    glUseProgram(particleProgram.Id());
    glUniformMatrix4fv(particle.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(particle.cameraRight, 1, glm::value_ptr(right));
    glUniform3fv(particle.cameraUp, 1, glm::value_ptr(up));
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(particleSprites.size() * sizeof(ParticleSprite)),
                    particleSprites.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(particleArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particleSprites.size()));
}

SceneRenderer::SceneRenderer(Services& services) : services_(services) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Init() {
    impl_.reset();
    auto impl = std::make_unique<Impl>();
    std::string error;
    if (!impl->Build(error)) {
        services_.log.Warn("scene renderer: " + error);
        return false;
    }
    impl->ready = true;
    impl_ = std::move(impl);
    return true;
}

void SceneRenderer::Impl::Gather(Scene& scene, const glm::vec3& eye, const glm::vec3& forward) {
    backdrops.clear();
    opaque.clear();
    transparent.clear();
    for (MeshRenderer* m : scene.FindComponents<MeshRenderer>()) {
        const GameObject& object = m->Object();
        const GpuMesh* gpu = meshes.Find(m->mesh);
        if (!gpu || !object.ActiveInHierarchy() || m->material.color.w <= 0.0f)
            continue;
        DrawItem item;
        item.mesh = m;
        item.gpu = gpu;
        item.model = object.WorldMatrix();
        if (std::abs(glm::determinant(glm::mat3(item.model))) < 1e-12f)
            continue; // scaled to nothing
        item.depth = glm::dot(glm::vec3(item.model[3]) - eye, forward);
        if (gpu->look.backdrop)
            backdrops.push_back(item);
        else if (m->material.color.w < 1.0f)
            transparent.push_back(item);
        else
            opaque.push_back(item);
    }
    for (SpriteRenderer* s : scene.FindComponents<SpriteRenderer>()) {
        if (!s->Object().ActiveInHierarchy() || s->color.w <= 0.0f)
            continue;
        DrawItem item;
        item.sprite = s;
        item.model = s->Object().WorldMatrix();
        item.depth = glm::dot(glm::vec3(item.model[3]) - eye, forward);
        transparent.push_back(item);
    }
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    std::stable_sort(backdrops.begin(), backdrops.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.gpu->look.backdropOrder < b.gpu->look.backdropOrder;
    });
    shadowReceiver = nullptr;
    for (const DrawItem& item : backdrops)
        if (!shadowReceiver && item.gpu->look.backdropShape.x > 0.0f)
            shadowReceiver = &item;
}

void SceneRenderer::Impl::PaintBackdrops(const glm::mat4& viewProjection, const glm::vec3& eye) {
    // Under everything and without depth, so that what the canvas draws
    // later is not hidden behind the table.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : backdrops) {
        if (item.gpu->look.pattern == MeshPattern::Table && tableTexture)
            DrawTable(item, viewProjection, eye);
        else
            DrawMesh(item, viewProjection, eye);
    }
    glDepthMask(GL_TRUE);
}

bool SceneRenderer::Impl::EnsureCache(int width, int height) {
    if (cacheFramebuffer && width == cacheWidth && height == cacheHeight)
        return true;
    glDeleteFramebuffers(1, &cacheFramebuffer);
    glDeleteRenderbuffers(1, &cacheColor);
    cacheFramebuffer = cacheColor = 0;
    cacheSignature.clear();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenRenderbuffers(1, &cacheColor);
    glBindRenderbuffer(GL_RENDERBUFFER, cacheColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &cacheFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, cacheFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, cacheColor);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        glDeleteFramebuffers(1, &cacheFramebuffer);
        glDeleteRenderbuffers(1, &cacheColor);
        cacheFramebuffer = cacheColor = 0;
        return false;
    }
    cacheWidth = width;
    cacheHeight = height;
    return true;
}

void SceneRenderer::Impl::DrawBackground(const Viewport& viewport, const glm::vec4& background,
                                         const glm::mat4& viewProjection, const glm::vec3& eye) {
    glClearColor(background.x, background.y, background.z, background.w);
    GLint target = 0, reading = 0, samples = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    // The table fills the screen and changes only when the camera or the
    // table moves: it is painted once into a picture of its own and copied
    // in every frame (a copy cannot go to a multisampled target).
    if (backdrops.empty() || samples != 0 || !EnsureCache(viewport.width, viewport.height)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        PaintBackdrops(viewProjection, eye);
        return;
    }
    signature.clear();
    const auto add = [&](const float* values, int count) {
        signature.insert(signature.end(), values, values + count);
    };
    add(glm::value_ptr(viewProjection), 16);
    add(glm::value_ptr(background), 4);
    add(glm::value_ptr(eye), 3);
    for (const DrawItem& item : backdrops) {
        add(glm::value_ptr(item.model), 16);
        add(glm::value_ptr(item.mesh->material.color), 4);
    }
    if (signature != cacheSignature) {
        glBindFramebuffer(GL_FRAMEBUFFER, cacheFramebuffer);
        glViewport(0, 0, viewport.width, viewport.height);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
        PaintBackdrops(viewProjection, eye);
        cacheSignature.swap(signature);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, cacheFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, viewport.width, viewport.height, viewport.x, viewport.y,
                      viewport.x + viewport.width, viewport.y + viewport.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    glClear(GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::Draw(Scene& scene, const GameObject& camera, const Viewport& viewport) {
    const Camera* lens = camera.GetComponent<Camera>();
    const glm::vec4 background = lens ? lens->background : Camera().background;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthMask(GL_TRUE);
    if (!impl_ || viewport.width <= 0 || viewport.height <= 0) {
        glClearColor(background.x, background.y, background.z, background.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    Impl& r = *impl_;
    const glm::mat4 viewProjection = ViewProjection(camera, viewport);
    const glm::vec3 eye = camera.Position();
    const double now = services_.clock.FrameTime();
    const float delta = r.lastDrawTime < 0.0
                            ? 0.0f
                            : static_cast<float>(std::clamp(now - r.lastDrawTime, 0.0, 0.1));
    r.lastDrawTime = now;

    r.Gather(scene, eye, camera.Forward());
    r.DrawBackground(viewport, background, viewProjection, eye);

    // Soft shadows on the table.
    if (r.shadowReceiver) {
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        r.DrawBlobs(*r.shadowReceiver, viewProjection, eye, camera.Forward());
        glDisable(GL_BLEND);
    }

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    for (const DrawItem& item : r.opaque)
        r.DrawMesh(item, viewProjection, eye);

    // See-through meshes and pictures, back to front, over what is solid.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const float time = static_cast<float>(now);
    for (const DrawItem& item : r.transparent) {
        if (item.sprite) {
            glDisable(GL_CULL_FACE);
            r.DrawSprite(item, viewProjection, camera, time);
            glEnable(GL_CULL_FACE);
        } else {
            r.DrawMesh(item, viewProjection, eye);
        }
    }

    // Particles: simulated here, once a drawn frame, in world space.
    r.particles.Update(scene.FindComponents<ParticleEmitter>(), delta, services_.effectsRandom);
    glDisable(GL_CULL_FACE);
    r.DrawParticles(viewProjection, camera);

    // Leave GL as the next one expects it.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
}

glm::mat4 SceneRenderer::ViewProjection(const GameObject& camera, const Viewport& viewport) const {
    const Camera* lens = camera.GetComponent<Camera>();
    const float fov = glm::radians(lens ? lens->fieldOfView : 60.0f);
    const glm::mat4 projection = glm::perspectiveLH_NO(
        fov, viewport.Aspect(), lens ? lens->nearClip : 0.05f, lens ? lens->farClip : 100.0f);
    const glm::vec3 eye = camera.Position();
    const glm::mat4 view = glm::lookAtLH(eye, eye + camera.Forward(), camera.Up());
    return projection * view;
}

} // namespace bopple
