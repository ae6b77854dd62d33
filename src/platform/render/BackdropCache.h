#pragma once
// The backdrop as a picture, for the start only. The game's first picture
// may be taken from a file painted before (the launch picture), so that it
// waits for no shader of the table's: it is copied in until the backdrops'
// shaders are built, and from then on the backdrops are painted with the
// rest of the frame. It is copied by a small shader of its own, built when
// first needed; into a framebuffer of one sample a pixel (the desktop's
// first picture) only when the shader links from its kept binary (every
// launch after the first): else by a blit, which compiles no shader of ours
// (on a software rasteriser a first launch's first compile costs some 8 ms
// and 7 MB by itself). And the backdrop as first painted can be kept into a file, read
// from the window (how the launch picture is made).
#include "platform/render/GlProgram.h"
#include "platform/render/KeptBackdrop.h"
#include "platform/render/Viewport.h"

#include "platform/render/Gl.h"

#include <string>
#include <vector>

namespace bopple {

class Log;
class ProgramBinaryCache;
class UnitQuad;

class BackdropCache {
public:
    BackdropCache() = default;
    ~BackdropCache();
    BackdropCache(const BackdropCache&) = delete;
    BackdropCache& operator=(const BackdropCache&) = delete;

    // The copy's shader is kept in `programs`, if given, when built.
    void Ready(Log& log, const ProgramBinaryCache* programs = nullptr) {
        log_ = &log;
        programs_ = programs;
    }
    // The game's launch picture, shipped with it: the first picture asked
    // for is taken from there if it was painted for this size and
    // `signature`. Painted under another key than `launch`'s (by another
    // GL), it only stands in until the table is painted.
    void StandInFrom(KeptBackdrop launch) { launch_ = std::move(launch); }
    // The picture for `width` x `height` and `signature`, taken from the
    // launch picture once a run when it holds it; false otherwise, and
    // false into a multisampled framebuffer (`intoSamples`) when the copy's
    // shader cannot be built (said once).
    bool Take(int width, int height, const std::vector<float>& signature, bool intoSamples);
    // Whether the taken picture is the one for `signature`.
    bool Holds(const std::vector<float>& signature) const;
    bool StandsIn() const { return standsIn_; }
    // Copies the taken picture into `viewport` of the framebuffer bound for
    // drawing, replacing what is there within the scissor: the window's
    // framebuffer unless `intoSamples` (as Take was asked). Leaves depth
    // testing, blending and culling off, depth writes on, no program bound,
    // and the window's framebuffer bound for reading.
    void CopyTo(const Viewport& viewport, const UnitQuad& quad, bool intoSamples) const;
    // Lets the taken picture go: the backdrops are painted from now on.
    void Release();

    // Keeps the first backdrop painted in `kept` (see Keep).
    void KeepIn(KeptBackdrop kept) { kept_ = std::move(kept); }
    bool WantsKeeping() const { return kept_.Keeps() && !keptDone_; }
    // Paints the backdrop once more with `paint`, which leaves it in the
    // window's framebuffer (where the next frame draws over it), reads
    // `viewport` of it back and keeps that under `signature`; once a run.
    template <typename Paint>
    void Keep(const Viewport& viewport, const std::vector<float>& signature, Paint paint) {
        if (!WantsKeeping())
            return;
        keptDone_ = true;
        paint();
        Save(viewport, signature);
    }

private:
    bool Reserve(int width, int height);
    // Builds the copy's shader once; false if it cannot be. With
    // `keptOnly`, only links it from a kept binary, and may build it later.
    bool ReadyCopy(bool keptOnly);
    void Save(const Viewport& viewport, const std::vector<float>& signature) const;

    Log* log_ = nullptr;
    const ProgramBinaryCache* programs_ = nullptr;
    GlProgram copy_;
    bool copyTried_ = false, keptLooked_ = false;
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
