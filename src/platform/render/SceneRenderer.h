#pragma once
// Draws the 3D scene: every active mesh, sprite and particle seen by the
// camera, lit, with soft shadows on the ground.
#include "platform/render/KeptBackdrop.h"
#include "platform/render/Looks.h"
#include "platform/render/MeshData.h"
#include "platform/render/Viewport.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace bopple {

class FrameTarget;
class ProgramBinaryCache;

class GameObject;
class Scene;
struct Services;

class SceneRenderer {
public:
    explicit SceneRenderer(Services& services);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and uploads `meshes` (the game's, found by name),
    // painted with the patterns, sprite styles and backdrop shader in `looks`;
    // needs a current GL 3.3 core context. False (with a warning naming what
    // failed) when it cannot draw. With `deferBackdropShaders` even the
    // backdrops' shaders wait until the backdrops are first painted, or
    // ReadyNextPainter: a first picture taken from a kept or launch picture
    // then compiles nothing.
    bool Ready(const std::vector<NamedMesh>& meshes, const Looks& looks,
               const ProgramBinaryCache* programs = nullptr, bool deferBackdropShaders = false);

    // Clears the viewport to the camera's background and draws the scene:
    // every mesh renderer, sprite and particle emitter on an object active in
    // the hierarchy, in exactly `viewport` (the camera's own rect is the
    // window's to apply). The table writes no depth; everything else does.
    // Particles are simulated here, once a drawn frame, from the game clock.
    // Leaves depth test, blending, culling and scissor off, depth writes on,
    // no program bound, the framebuffers as they were.
    void Draw(Scene& scene, const GameObject& camera, const Viewport& viewport);

    // Builds one of the painters the game's first picture (the table alone)
    // does not need, which are otherwise built when first drawn with, then
    // keeps the backdrop painted (see KeepBackdropIn); false once all is
    // done. First come the backdrops' shaders if they waited: the next
    // frame paints the table over a launch picture that stood in for it.
    // Called once a frame after the first picture, so that the first match
    // does not wait for them.
    bool ReadyNextPainter();

    // The backdrop as painted for the first picture is kept in `kept`, by
    // the last step of ReadyNextPainter (how the launch picture is made).
    // After Ready.
    void KeepBackdropIn(KeptBackdrop kept);
    // The frame's target, which the frames are drawn into: its samples
    // choose how a launch picture is copied in, and the kept backdrop is
    // painted into it and resolved from it. Without one, the window's
    // framebuffer, as it was at Ready.
    void DrawInto(FrameTarget* target);
    // The launch picture shipped with the game (see BackdropCache::StandInFrom).
    void StandInFrom(KeptBackdrop launch);

    // The same frame in three parts, so that one frame can be drawn into
    // two pictures. Prepare gathers what the camera sees in `viewport` (and
    // moves the particles on when `advance`) and returns the rect of it
    // outside which only the backdrops draw: empty when nothing else is in
    // view. The prepared frame holds the scene's renderers until the scene
    // next changes. DrawBackdrops then clears to the background and paints
    // the backdrops, DrawObjects the shadows, meshes, sprites and
    // particles, each into the bound framebuffer and only within `clip`.
    // Both leave GL as Draw does. DrawObjects may draw only some `groups`
    // of them (to ready their shaders a group at a time).
    static constexpr unsigned kShadows = 1, kSolid = 2, kSeeThrough = 4; // with the particles
    static constexpr unsigned kAllObjects = kShadows | kSolid | kSeeThrough;
    Viewport Prepare(Scene& scene, const GameObject& camera, const Viewport& viewport,
                     bool advance);
    void DrawBackdrops(const Viewport& clip);
    void DrawObjects(const Viewport& clip, unsigned groups = kAllObjects);

    // Draws only `subject` and what hangs under it, into `viewport` (with
    // its depth cleared there, its colour kept), as seen from `eye` looking
    // at `target` with `up` and a vertical field of view in degrees. Leaves
    // GL as Draw does.
    void DrawSubject(Scene& scene, const GameObject& subject, const glm::vec3& eye,
                     const glm::vec3& target, const glm::vec3& up, float fieldOfView,
                     const Viewport& viewport);

    // World to clip space for that camera and viewport (for world-space texts).
    glm::mat4 ViewProjection(const GameObject& camera, const Viewport& viewport) const;

private:
    struct Impl;
    Services& services_;
    std::unique_ptr<Impl> impl_;
    glm::vec4 background_{0.0f};
    FrameTarget* target_ = nullptr;
};

} // namespace bopple
