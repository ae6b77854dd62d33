#pragma once
// The backdrop as a picture, for the start only. The game's first picture
// may be taken from a file painted before (the launch picture), so that it
// waits for no shader of the table's: it is copied in with a small shader
// of its own until the backdrops' shaders are built, and from then on the
// backdrops are painted into the window with the rest of the frame. And the
// backdrop as first painted can be kept into a file, read from the window
// (how the launch picture is made).
#include "platform/render/GlProgram.h"
#include "platform/render/KeptBackdrop.h"
#include "platform/render/Viewport.h"

#include "platform/render/Gl.h"

#include <string>
#include <vector>

namespace bopple {

class ProgramBinaryCache;

class UnitQuad;

class BackdropCache {
public:
    BackdropCache() = default;
    ~BackdropCache();
    BackdropCache(const BackdropCache&) = delete;
    BackdropCache& operator=(const BackdropCache&) = delete;

    // Compiles the copy's shader. False, with the reason, if that fails;
    // no picture is then taken from a file.
    bool Ready(std::string& error, const ProgramBinaryCache* programs = nullptr);
    // The game's launch picture, shipped with it: the first picture asked
    // for is taken from there if it was painted for this size and
    // `signature`. Painted under another key than `launch`'s (by another
    // GL), it only stands in until the table is painted.
    void StandInFrom(KeptBackdrop launch) { launch_ = std::move(launch); }
    // The picture for `width` x `height` and `signature`, taken from the
    // launch picture once a run when it holds it; false otherwise.
    bool Take(int width, int height, const std::vector<float>& signature);
    // Whether the taken picture is the one for `signature`.
    bool Holds(const std::vector<float>& signature) const;
    bool StandsIn() const { return standsIn_; }
    // Copies the taken picture into `viewport` of the framebuffer bound for
    // drawing, replacing what is there. Leaves depth testing, blending and
    // culling off, depth writes on, no program bound.
    void CopyTo(const Viewport& viewport, const UnitQuad& quad) const;
    // Lets the taken picture go: the backdrops are painted from now on.
    void Release();

    // Keeps the first backdrop painted in `kept` (see Keep).
    void KeepIn(KeptBackdrop kept) { kept_ = std::move(kept); }
    bool WantsKeeping() const { return kept_.Keeps() && !keptDone_; }
    // Paints the backdrop once more with `paint` into the window's
    // framebuffer (where the next frame draws over it), reads `viewport` of
    // it back and keeps that under `signature`; once a run.
    template <typename Paint>
    void Keep(const Viewport& viewport, const std::vector<float>& signature, Paint paint) {
        if (!WantsKeeping())
            return;
        keptDone_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        paint();
        Save(viewport, signature);
    }

private:
    bool Reserve(int width, int height);
    void Save(const Viewport& viewport, const std::vector<float>& signature) const;

    GlProgram copy_;
    GLint pictureUniform_ = -1, originUniform_ = -1;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<float> signature_;
    KeptBackdrop kept_;
    KeptBackdrop launch_;
    bool standsIn_ = false;
    bool lookedAtLaunch_ = false;
    bool keptDone_ = false;
};

} // namespace bopple
