#pragma once
// The backdrop as last painted, kept between frames. The table fills the
// screen and changes only when the camera or the table moves, so it is
// painted once into a picture of its own and copied in every frame, which
// a software rasteriser does far faster than painting it again. The copy is
// drawn with a small shader of its own rather than a framebuffer blit: Mesa's
// software driver builds its blit shaders on first use, which costs more at
// start-up than the whole copy.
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

    // Compiles the copy's shaders. False, with the reason, if that fails;
    // the cache is then of no use. Until it is built, CopyTo blits.
    bool Build(std::string& error, const ProgramBinaryCache* programs = nullptr);
    // Makes sure there is a picture of this size; false if none can be had.
    bool Reserve(int width, int height);
    // True when the picture holds what `signature` describes.
    bool Holds(const std::vector<float>& signature) const;
    // Binds the picture for painting, with a viewport over all of it.
    void BeginPaint() const;
    // Records what was painted (`signature` is taken) and binds `target`
    // for drawing again.
    void EndPaint(std::vector<float>& signature, GLuint target);
    // Keeps the first picture painted in `kept` (see KeepPainted), and
    // takes the first picture asked for from there when it holds it.
    void KeepIn(KeptBackdrop kept) { kept_ = std::move(kept); }
    // The picture from the kept one, when that was painted for this size
    // and `signature` (copied then); false otherwise. Looked at once a run,
    // for the first picture asked for.
    bool TakeKept(const std::vector<float>& signature);
    // The game's launch picture, shipped with it: when nothing was kept for
    // the first picture asked for, it is taken from there if it was painted
    // for this size and `signature`, so that the first picture needs no
    // painting. Painted under another key than `launch`'s (by another GL),
    // it only stands in, until PaintOverStandIn.
    void StandInFrom(KeptBackdrop launch) { launch_ = std::move(launch); }
    bool StandsIn() const { return standsIn_; }
    bool FromLaunchPicture() const { return fromLaunch_; }
    // Forgets the stand-in, so that the next frame paints the picture for
    // real (and KeepPainted keeps that).
    void PaintOverStandIn();
    // Reads the picture back and keeps it, once a run, when it was painted
    // here rather than taken; true if it did (a frame's work at a large
    // size, so it comes after the first picture).
    bool KeepPainted();
    // Copies the picture into `viewport` of the framebuffer bound for
    // drawing, replacing what is there; depth is left as it is, and depth
    // writes are on afterwards (not asked of GL: in a browser that question
    // waits for the whole frame drawn so far). Before Build, a picture
    // taken from a file is blitted, which needs no shader of ours.
    void CopyTo(const Viewport& viewport, const UnitQuad& quad) const;

private:
    void Release();
    // Uploads `pixels` (the picture's size, RGBA, bottom row first) as
    // what `signature` describes.
    void Upload(std::vector<unsigned char> pixels, const std::vector<float>& signature);

    GlProgram copy_;
    GLint pictureUniform_ = -1, originUniform_ = -1;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool painted_ = false;
    // Taken from a file before Build: held top row first, for the blit,
    // with the file's pixels kept to put in the right way up at Build.
    bool topRowFirst_ = false;
    std::vector<unsigned char> taken_;
    std::vector<float> signature_;
    KeptBackdrop kept_;
    KeptBackdrop launch_;
    bool standsIn_ = false;
    bool fromLaunch_ = false; // what is there came from the launch picture
    bool failed_ = false;     // the copy's shaders would not build
    bool lookedAtKept_ = false;
    bool keptDone_ = false; // written, or taken from there
};

} // namespace bopple
