#include "platform/render/SceneRenderer.h"

#include "platform/render/BackdropCache.h"
#include "platform/render/BackdropPainter.h"
#include "platform/render/BlobShadows.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBlock.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/GlState.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshPainter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Particles.h"
#include "platform/render/Portrait.h"
#include "platform/render/Readiness.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ScreenBounds.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/UnitQuad.h"
#include "platform/render/WindowFramebuffer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"

#include "platform/log/Log.h"
#include "platform/render/Gl.h"
#include "platform/time/Clock.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bopple {

namespace {

// What the scene's passes change, put back as the next drawer expects it.
void LeaveGlStateAsFound(GlState& gl) {
    glBindVertexArray(0);
    glUseProgram(0);
    gl.Rest();
    glFrontFace(GL_CCW);
}

// Draws into `viewport` of the bound framebuffer, only within `clip`.
void ClipTo(GlState& gl, const Viewport& viewport, const Viewport& clip) {
    gl.SetViewport(viewport);
    gl.Enable(GlState::kScissorTest);
    gl.Scissor(clip);
    gl.DepthMask(true);
}

} // namespace

// One frame: the backdrops (the farthest first) without depth
// (at the start, until their shaders are built, a picture taken from the
// launch picture instead); the blob
// shadows on the table; the opaque meshes; the see-through meshes and the
// sprites, back to front; the particles. What lies wholly outside the view
// is left out.
struct SceneRenderer::Impl {
    explicit Impl(Log& log) : log(log) {}

    Log& log;
    const ProgramBinaryCache* programs = nullptr; // kept binaries, if any
    MeshLibrary meshes;
    UnitQuad quad;
    MeshPainter meshPainter;
    BackdropPainter backdropPainter;
    BlobShadows blobs;
    SpritePainter spritePainter;
    BackdropCache cache;
    FrameBlock frameBlock;
    GlState gl;
    // What the frames are drawn into (see DrawInto), and the window's
    // samples for when there is no target.
    FrameTarget* target = nullptr;
    int windowSamples = 1;
    bool IntoSamples() const { return (target ? target->Samples() : windowSamples) > 1; }
    // Whether the frame block holds `view` (DrawSubject sets its own).
    bool blockHoldsView = false;
    void SetView() {
        if (!blockHoldsView)
            frameBlock.Set(view);
        blockHoldsView = true;
    }

    ParticleSystem particles;
    // Refilled only when Prepare advances the particles; otherwise the dots of the last advance
    // are drawn again.
    std::vector<ParticleSprite> dots;
    // Below zero until the first advancing Prepare, which then moves the particles by no time at
    // all.
    double lastDrawTime = -1.0;

    // The prepared frame, reused every frame.
    FrameView view;
    Viewport viewport;
    glm::vec4 background{0.0f};
    std::vector<DrawItem> backdrops, opaque, transparent;
    std::vector<DrawItem> unseen;    // out of view, yet their shadows may show
    const DrawItem* table = nullptr; // the backdrop that takes the shadows
    // The numbers the painted backdrop depends on; the cached picture is good while they stay the
    // same.
    std::vector<float> signature;
    std::vector<std::string> unknownMeshes; // warned about once each

    // The game's first picture is the table alone: the painters it does not
    // need are built when first drawn with, or one a frame after it (each
    // is a few milliseconds of compiling on a software rasteriser). One that
    // cannot be built says so once and is left out.
    Readiness blobsReadiness = Readiness::Not, spritesReadiness = Readiness::Not;
    Readiness meshesReadiness = Readiness::Not; // the plain mesh shader, by ReadyNextPainter
    bool ReadyBlobs();
    bool ReadySprites();
    // The backdrops' shaders (the table's): made ready by Ready, or, when it was
    // asked to wait with them, when the backdrops are first painted or after
    // the first picture, whichever comes first. If they cannot be built the
    // table is painted by the plain shader.
    bool deferBackdropShaders = false;
    Readiness backdropShadersReadiness = Readiness::Not;
    Looks looks;
    MeshLook ownLook; // the backdrop that has shaders of its own
    bool hasOwnShader = false;
    bool ReadyBackdropShaders();

    bool Ready(const std::vector<NamedMesh>& built, std::string& error);
    // Gathers what `view` draws into `bounds`; with `only`, just that
    // object and its subtree.
    void Gather(Scene& scene, const FrameView& view, ScreenBounds& bounds, Log& log,
                const GameObject* only = nullptr);
    // Grows `bounds` by the shadows and the particles.
    void AddShadowsAndDots(ScreenBounds& bounds) const;
    void DrawMeshes(const FrameView& view, unsigned groups = kAllObjects);
    void PaintBackdrops(const FrameView& view);
    void DrawBackground(const Viewport& viewport, const glm::vec4& background,
                        const FrameView& view);
    // What the backdrops look like in `view`, into `signature`.
    void Sign(const FrameView& view, const glm::vec4& background);
    bool tookPicture = false;
};

bool SceneRenderer::Impl::ReadyBlobs() {
    if (blobsReadiness == Readiness::Not) {
        std::string error;
        blobsReadiness = blobs.Ready(error, programs) ? Readiness::Ready : Readiness::Failed;
        if (blobsReadiness == Readiness::Failed)
            log.Warn("scene renderer: " + error + "; the shadows are left out");
    }
    return blobsReadiness == Readiness::Ready;
}

bool SceneRenderer::Impl::ReadySprites() {
    if (spritesReadiness == Readiness::Not) {
        std::string error;
        spritesReadiness = spritePainter.Ready(quad, looks.spriteStyles, error, programs)
                               ? Readiness::Ready
                               : Readiness::Failed;
        if (spritesReadiness == Readiness::Failed)
            log.Warn("scene renderer: " + error + "; the sprites and particles are left out");
    }
    return spritesReadiness == Readiness::Ready;
}

bool SceneRenderer::Impl::Ready(const std::vector<NamedMesh>& built, std::string& error) {
    quad.Ready();
    frameBlock.Ready();
    meshPainter.KeepProgramsIn(programs);
    meshes.Upload(built);
    for (const NamedMesh& m : built)
        if (m.look.backdrop && looks.backdrop.pattern != 0 &&
            m.look.pattern == looks.backdrop.pattern) {
            ownLook = m.look;
            hasOwnShader = true;
        }
    windowSamples = WindowSamples();
    if (deferBackdropShaders) {
        // The launch picture's copy stands in meanwhile.
        cache.Ready(log, programs);
        return true;
    }
    backdropShadersReadiness = Readiness::Failed;
    if (hasOwnShader && !backdropPainter.Ready(looks.backdrop, ownLook, error, programs))
        return false;
    backdropShadersReadiness = Readiness::Ready;
    return true;
}

bool SceneRenderer::Impl::ReadyBackdropShaders() {
    if (backdropShadersReadiness == Readiness::Not) {
        std::string error;
        const bool built =
            !hasOwnShader || backdropPainter.Ready(looks.backdrop, ownLook, error, programs);
        backdropShadersReadiness = built ? Readiness::Ready : Readiness::Failed;
        if (!built)
            log.Warn("scene renderer: " + error + "; the table is painted plain");
    }
    return backdropShadersReadiness == Readiness::Ready;
}

void SceneRenderer::Impl::Gather(Scene& scene, const FrameView& view, ScreenBounds& bounds,
                                 Log& log, const GameObject* only) {
    backdrops.clear();
    opaque.clear();
    transparent.clear();
    unseen.clear();
    const auto depthOf = [&](const glm::mat4& model) {
        return glm::dot(glm::vec3(model[3]) - view.eye, view.forward);
    };
    // The subjects that shown portraits keep to themselves.
    std::vector<const GameObject*> kept;
    if (!only)
        for (const Portrait* portrait : scene.FindComponents<Portrait>())
            if (const GameObject* subject = portrait->subject.Get();
                subject && portrait->hidesSubject && portrait->Object().ActiveInHierarchy())
                kept.push_back(subject);
    const auto keptAway = [&](const GameObject& object) {
        return std::any_of(kept.begin(), kept.end(), [&](const GameObject* subject) {
            return &object == subject || object.IsDescendantOf(*subject);
        });
    };
    for (MeshRenderer* m : scene.FindComponents<MeshRenderer>()) {
        const GameObject& object = m->Object();
        const GpuMesh* gpu = meshes.Find(m->mesh);
        // Close up, the finer mesh of the same shape.
        if (gpu && !gpu->look.closeUpMesh.empty()) {
            const glm::mat4 model = m->Object().WorldMatrix();
            const float depth = std::max(depthOf(model), 1e-3f);
            const float radius = gpu->look.closeUpRadius * glm::length(glm::vec3(model[0]));
            if (radius * view.viewProjection[1][1] / depth > gpu->look.closeUpFraction)
                if (const GpuMesh* fine = meshes.Find(gpu->look.closeUpMesh))
                    gpu = fine;
        }
        if (!gpu &&
            std::find(unknownMeshes.begin(), unknownMeshes.end(), m->mesh) == unknownMeshes.end()) {
            unknownMeshes.push_back(m->mesh);
            log.Warn("scene renderer: no mesh named \"" + m->mesh + "\" (on " + object.Path() +
                     "); it is not drawn");
        }
        if (!gpu || !object.ActiveInHierarchy() || m->material.color.w <= 0.0f)
            continue;
        if (only && &object != only && !object.IsDescendantOf(*only))
            continue;
        if (!kept.empty() && keptAway(object))
            continue;
        DrawItem item;
        item.mesh = m;
        item.gpu = gpu;
        item.model = object.WorldMatrix();
        if (std::abs(glm::determinant(glm::mat3(item.model))) < 1e-12f)
            continue; // scaled to nothing
        item.depth = depthOf(item.model);
        if (gpu->look.backdrop)
            backdrops.push_back(item);
        else if (!bounds.AddBox(item.model, gpu->boundsMin, gpu->boundsMax))
            unseen.push_back(item);
        else if (m->material.color.w < 1.0f)
            transparent.push_back(item);
        else
            opaque.push_back(item);
    }
    for (SpriteRenderer* s : scene.FindComponents<SpriteRenderer>()) {
        if (only)
            break;
        if (!s->Object().ActiveInHierarchy() || s->color.w <= 0.0f)
            continue;
        DrawItem item;
        item.sprite = s;
        item.model = s->Object().WorldMatrix();
        item.depth = depthOf(item.model);
        const SpriteQuad q = QuadOf(item, view);
        if (bounds.AddQuad(q.centre, q.axisX, q.axisY))
            transparent.push_back(item);
    }
    // Solid meshes by shader variant, so that programs change least, and
    // the same mesh together, drawn as instances of one draw.
    std::stable_sort(opaque.begin(), opaque.end(), [this](const DrawItem& a, const DrawItem& b) {
        const int va = meshPainter.VariantOf(a), vb = meshPainter.VariantOf(b);
        return va != vb ? va < vb : a.gpu->vertexArray < b.gpu->vertexArray;
    });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    std::stable_sort(backdrops.begin(), backdrops.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.gpu->look.backdropOrder < b.gpu->look.backdropOrder;
    });
    table = nullptr;
    for (const DrawItem& item : backdrops)
        if (!table && item.gpu->look.backdropShape.x > 0.0f)
            table = &item;
}

void SceneRenderer::Impl::AddShadowsAndDots(ScreenBounds& bounds) const {
    if (table) {
        // The height in the world of the table's origin, on which the shadows are laid.
        const float top = table->model[3].y;
        for (const std::vector<DrawItem>* casters : {&opaque, &transparent, &unseen})
            for (const DrawItem& caster : *casters) {
                Blob blob;
                if (BlobOf(caster, top, view, blob)) {
                    const BlobQuad quad = QuadOf(blob);
                    bounds.AddQuad(quad.centre, quad.halfX, quad.halfZ);
                }
            }
    }
    // One box round all the dots, each as far as its streak reaches.
    if (dots.empty())
        return;
    glm::vec3 low(0.0f), high(0.0f);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        // A dot with half size 0.05 and a streak of half length 0.2 reaches 0.25 along each axis,
        // whatever the streak's direction. At x = 1 that covers 0.75 to 1.25.
        const float reach = dots[i].halfSize + std::max(dots[i].streak.w, 0.0f);
        // The first dot starts the box; growing it from the zeros above would always take in the
        // world's origin.
        low = i == 0 ? dots[i].position - reach : glm::min(low, dots[i].position - reach);
        high = i == 0 ? dots[i].position + reach : glm::max(high, dots[i].position + reach);
    }
    // The identity matrix, because the dots' positions are already in world space.
    bounds.AddBox(glm::mat4(1.0f), low, high);
}

void SceneRenderer::Impl::PaintBackdrops(const FrameView&) {
    // Nearest first, with depth among themselves (cleared before), so that
    // the far wall is not shaded where the table stands in front of it; what
    // stands on them starts on a depth of its own (DrawObjects).
    glClear(GL_DEPTH_BUFFER_BIT);
    gl.Enable(GlState::kCullFace);
    gl.CullFace(GL_BACK);
    gl.Disable(GlState::kBlend);
    gl.Enable(GlState::kDepthTest);
    gl.DepthFunc(GL_LESS);
    gl.DepthMask(true);
    meshPainter.Forget();
    for (auto it = backdrops.rbegin(); it != backdrops.rend(); ++it) {
        const DrawItem& item = *it;
        if (hasOwnShader && item.gpu->look.pattern == looks.backdrop.pattern &&
            backdropPainter.IsReady()) {
            backdropPainter.Draw(item);
            meshPainter.Forget();
        } else {
            meshPainter.Draw(item);
        }
    }
    gl.Disable(GlState::kDepthTest);
}

void SceneRenderer::Impl::Sign(const FrameView& view, const glm::vec4& background) {
    signature.clear();
    const auto add = [&](const float* values, int count) {
        signature.insert(signature.end(), values, values + count);
    };
    add(glm::value_ptr(view.viewProjection), 16);
    add(glm::value_ptr(view.eye), 3);
    add(glm::value_ptr(background), 4);
    for (const DrawItem& item : backdrops) {
        add(glm::value_ptr(item.model), 16);
        add(glm::value_ptr(item.mesh->material.color), 4);
        signature.push_back(static_cast<float>(item.gpu->indexCount));
    }
}

void SceneRenderer::Impl::DrawBackground(const Viewport& viewport, const glm::vec4& background,
                                         const FrameView& view) {
    glClearColor(background.x, background.y, background.z, background.w);
    // At the start, until the table's shaders are built, the first picture
    // may be taken from the launch picture, painted for this very frame.
    if (backdropShadersReadiness == Readiness::Not && !backdrops.empty()) {
        Sign(view, background);
        if (cache.Take(viewport.width, viewport.height, signature, IntoSamples())) {
            if (!tookPicture)
                log.Debug(cache.StandsIn()
                              ? "scene renderer: the launch picture stands in for the table"
                              : "scene renderer: the table is the launch picture");
            tookPicture = true;
            cache.CopyTo(viewport, quad, IntoSamples());
            gl.Forget();
            return;
        }
        ReadyBackdropShaders();
    }
    glClear(GL_COLOR_BUFFER_BIT);
    PaintBackdrops(view);
}

void SceneRenderer::Impl::DrawMeshes(const FrameView& view, unsigned groups) {
    gl.Enable(GlState::kCullFace);
    gl.CullFace(GL_BACK);
    gl.Enable(GlState::kDepthTest);
    gl.DepthFunc(GL_LESS);
    gl.DepthMask(true);
    meshPainter.Forget();
    if (groups & kSolid)
        meshPainter.Draw(opaque.data(), opaque.size());
    if (!(groups & kSeeThrough))
        return;

    // See-through meshes and pictures, back to front, over what is solid.
    gl.Enable(GlState::kBlend);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.DepthMask(false);
    for (std::size_t i = 0; i < transparent.size();) {
        const DrawItem& item = transparent[i];
        if (item.sprite) {
            ++i;
            if (!ReadySprites())
                continue;
            gl.Disable(GlState::kCullFace);
            spritePainter.DrawSprite(item, view, quad);
            gl.Enable(GlState::kCullFace);
            meshPainter.Forget();
            continue;
        }
        // Neighbours in the back-to-front order that are the same mesh are
        // instances of one draw, which keeps their order.
        std::size_t end = i + 1;
        while (end < transparent.size() && !transparent[end].sprite &&
               meshPainter.SameDraw(item, transparent[end]))
            ++end;
        meshPainter.Draw(&transparent[i], end - i);
        i = end;
    }
}

SceneRenderer::SceneRenderer(Services& services) : services_(services) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Ready(const std::vector<NamedMesh>& meshes, const Looks& looks,
                          const ProgramBinaryCache* programs, bool deferBackdropShaders) {
    impl_.reset();
    auto impl = std::make_unique<Impl>(services_.log);
    impl->looks = looks;
    impl->meshPainter.UsePatterns(looks.patterns);
    impl->programs = programs;
    impl->deferBackdropShaders = deferBackdropShaders;
    impl->target = target_;
    std::string error;
    if (!impl->Ready(meshes, error)) {
        services_.log.Warn("scene renderer: " + error);
        return false;
    }
    impl_ = std::move(impl);
    return true;
}

bool SceneRenderer::ReadyNextPainter() {
    if (!impl_)
        return false;
    Impl& r = *impl_;
    if (r.backdropShadersReadiness == Readiness::Not) {
        // The next frame paints the table, over what stood in for it.
        r.ReadyBackdropShaders();
        r.cache.Release();
    } else if (!r.meshPainter.IsReady() && r.meshesReadiness == Readiness::Not) {
        std::string error;
        r.meshesReadiness = r.meshPainter.Ready(error) ? Readiness::Ready : Readiness::Failed;
        if (r.meshesReadiness == Readiness::Failed)
            services_.log.Warn("scene renderer: " + error + "; what needs it is not drawn");
    } else if (r.blobsReadiness == Readiness::Not) {
        r.ReadyBlobs();
    } else if (r.spritesReadiness == Readiness::Not) {
        r.ReadySprites();
    } else if (r.cache.WantsKeeping() && !r.backdrops.empty() && r.viewport.width > 0) {
        // The backdrop as last painted, once more into a picture kept.
        r.Sign(r.view, r.background);
        r.cache.Keep(r.viewport, r.signature, [&r, target = r.target] {
            if (target)
                target->Rebind();
            else
                BindWindowFramebuffer();
            r.gl.Forget();
            r.SetView();
            ClipTo(r.gl, r.viewport, r.viewport);
            glClearColor(r.background.x, r.background.y, r.background.z, r.background.w);
            glClear(GL_COLOR_BUFFER_BIT);
            r.PaintBackdrops(r.view);
            LeaveGlStateAsFound(r.gl);
            if (target)
                target->End();
        });
    } else {
        return false;
    }
    return true;
}

// Takes effect only after a successful Init, and a new Init makes a new cache that has to be told
// again. The same goes for StandInFrom.
void SceneRenderer::KeepBackdropIn(KeptBackdrop kept) {
    if (impl_)
        impl_->cache.KeepIn(std::move(kept));
}

void SceneRenderer::DrawInto(FrameTarget* target) {
    target_ = target;
    if (impl_)
        impl_->target = target;
}

void SceneRenderer::StandInFrom(KeptBackdrop launch) {
    if (impl_)
        impl_->cache.StandInFrom(std::move(launch));
}

// The whole viewport serves as the clip here; the smaller rectangle Prepare returns is for callers
// that redraw only a part.
void SceneRenderer::Draw(Scene& scene, const GameObject& camera, const Viewport& viewport) {
    Prepare(scene, camera, viewport, true);
    DrawBackdrops(viewport);
    DrawObjects(viewport);
}

Viewport SceneRenderer::Prepare(Scene& scene, const GameObject& camera, const Viewport& viewport,
                                bool advance) {
    const Camera* lens = camera.GetComponent<Camera>();
    background_ = lens ? lens->background : Camera().background;
    if (!impl_ || viewport.width <= 0 || viewport.height <= 0)
        return {viewport.x, viewport.y, 0, 0};
    Impl& r = *impl_;
    const double now = services_.clock.FrameTime();
    const CameraPose pose = PoseOf(camera, viewport.Aspect());
    FrameView& view = r.view;
    view.viewProjection = ViewProjection(camera, viewport);
    view.eye = pose.eye;
    view.forward = pose.forward;
    view.right = pose.right;
    view.up = pose.up;
    view.time = static_cast<float>(now);
    r.viewport = viewport;
    r.background = background_;
    r.blockHoldsView = false;

    ScreenBounds bounds(view.viewProjection, viewport);
    r.Gather(scene, view, bounds, services_.log);
    // Particles: simulated here, once a drawn frame, in world space.
    if (advance) {
        const float delta = r.lastDrawTime < 0.0
                                ? 0.0f
                                : static_cast<float>(std::clamp(now - r.lastDrawTime, 0.0, 0.1));
        r.lastDrawTime = now;
        r.particles.Update(scene.FindComponents<ParticleEmitter>(), delta, services_.effectsRandom);
        r.particles.Sprites(r.dots);
    }
    r.AddShadowsAndDots(bounds);
    // A smoothed edge reaches a pixel past the shape.
    constexpr int kEdgeMargin = 2;
    return bounds.Rect(kEdgeMargin);
}

void SceneRenderer::DrawBackdrops(const Viewport& clip) {
    if (!impl_ || impl_->viewport.width <= 0) {
        // Nothing to draw with: the background alone.
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip.x, clip.y, clip.width, clip.height);
        glDepthMask(GL_TRUE);
        glClearColor(background_.x, background_.y, background_.z, background_.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    Impl& r = *impl_;
    r.gl.Forget();
    r.SetView();
    ClipTo(r.gl, r.viewport, clip);
    r.DrawBackground(r.viewport, r.background, r.view);
    LeaveGlStateAsFound(r.gl);
}

void SceneRenderer::DrawObjects(const Viewport& clip, unsigned groups) {
    if (!impl_ || impl_->viewport.width <= 0)
        return;
    Impl& r = *impl_;
    const FrameView& view = r.view;
    r.gl.Forget();
    r.SetView();
    ClipTo(r.gl, r.viewport, clip);
    // The backdrops write no depth: what stands on them starts afresh.
    glClear(GL_DEPTH_BUFFER_BIT);
    if ((groups & kShadows) && r.table && r.ReadyBlobs()) {
        r.gl.Disable(GlState::kCullFace);
        r.gl.Disable(GlState::kDepthTest);
        r.gl.Enable(GlState::kBlend);
        r.gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        r.blobs.Draw(*r.table, {&r.opaque, &r.transparent, &r.unseen}, view, r.quad);
        r.gl.Disable(GlState::kBlend);
    }

    r.DrawMeshes(view, groups);

    r.gl.Disable(GlState::kCullFace);
    if ((groups & kSeeThrough) && !r.dots.empty() && r.ReadySprites())
        r.spritePainter.DrawParticles(r.dots);

    const std::string failed = r.meshPainter.TakeError();
    if (!failed.empty())
        services_.log.Warn("scene renderer: " + failed + "; what needs it is not drawn");

    LeaveGlStateAsFound(r.gl);
}

void SceneRenderer::DrawSubject(Scene& scene, const GameObject& subject, const glm::vec3& eye,
                                const glm::vec3& target, const glm::vec3& up, float fieldOfView,
                                const Viewport& viewport) {
    if (!impl_ || viewport.width <= 0 || viewport.height <= 0)
        return;
    Impl& r = *impl_;
    FrameView view;
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(fieldOfView), viewport.Aspect(), 0.05f, 50.0f);
    view.viewProjection = projection * glm::lookAtLH(eye, target, up);
    view.eye = eye;
    view.forward = glm::normalize(target - eye);
    view.right = glm::normalize(glm::cross(up, view.forward));
    view.up = glm::cross(view.forward, view.right);
    view.time = static_cast<float>(services_.clock.FrameTime());
    ScreenBounds bounds(view.viewProjection, viewport);
    r.Gather(scene, view, bounds, services_.log, &subject);
    r.frameBlock.Set(view);
    r.blockHoldsView = false;
    r.gl.Forget();
    ClipTo(r.gl, viewport, viewport);
    glClear(GL_DEPTH_BUFFER_BIT);
    r.DrawMeshes(view);
    LeaveGlStateAsFound(r.gl);
}

glm::mat4 SceneRenderer::ViewProjection(const GameObject& camera, const Viewport& viewport) const {
    const Camera* lens = camera.GetComponent<Camera>();
    const CameraPose pose = PoseOf(camera, viewport.Aspect());
    // An object without a Camera gets the near and far planes 0.05 and 100.
    glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(pose.fieldOfView), viewport.Aspect(),
                              lens ? lens->nearClip : 0.05f, lens ? lens->farClip : 100.0f);
    if (pose.shiftY != 0.0f) {
        // Applied after the projection, this adds shiftY times w to the clip-space y, so after the
        // division by w each point moves by shiftY whatever its depth. As the view is 2 units high
        // there, 0.2 raises the picture by a tenth of its height.
        glm::mat4 shift(1.0f);
        shift[3][1] = pose.shiftY;
        projection = shift * projection;
    }
    const glm::mat4 view = glm::lookAtLH(pose.eye, pose.eye + pose.forward, pose.up);
    return projection * view;
}

} // namespace bopple
