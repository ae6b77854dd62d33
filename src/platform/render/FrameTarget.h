#pragma once
// Where a frame is drawn. Where the window's own framebuffer is
// multisampled (a browser's canvas with its antialias, resolved on a phone's
// GPU tile by tile), straight into it: one pass. The desktop's window is
// opened with one sample a pixel, so that its first picture waits for no
// samples (on a software rasteriser a multisampled window costs some 25 ms
// of compiling and 25 MB before anything shows); from the frame after it on,
// the frame is drawn into a multisampled picture of the window's size,
// which its end resolves into the window, as a desktop GPU's driver does at
// the swap for a multisampled window.
#include <glm/glm.hpp>

#include <memory>

namespace bopple {

class GlProgram;
class Log;
class ProgramBinaryCache;

class FrameTarget {
public:
    explicit FrameTarget(Log& log);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Reads the window's samples (a GL context is current): with none, a
    // picture of our own is wanted. `programs` keeps the resolve's binary.
    void Start(const ProgramBinaryCache* programs = nullptr);
    // Readies the multisampled picture, a part a call: the resolve's
    // program; the picture's colour, at the size last drawn; its depth;
    // then one resolve drawn into a pixel of the window (the next frame
    // draws over it), so that the frame that first uses it finds the
    // driver's code made. From then on frames are drawn into it. False when there was nothing left
    // to ready. A picture that cannot be made is said once; the frames are
    // then drawn into the window with one sample a pixel.
    bool ReadyNextPart();
    // Readies all of it at once: the first frame is drawn into the picture.
    void ReadyAll();

    // Binds what the frame of `size` pixels is drawn into, for drawing and
    // reading; the picture is made afresh at a new size.
    void Begin(glm::ivec2 size);
    // Binds it again, at the size of the last Begin (for what is drawn
    // between frames).
    void Rebind();
    // The frame is drawn: the picture is resolved into the whole window,
    // which is left bound with depth test, blending, culling and scissor
    // off. Nothing where the frame went straight into the window.
    void End();

    // The samples a pixel of what frames are drawn into has (1: none).
    int Samples() const;
    // Whether frames are drawn into a picture of our own.
    bool OwnPicture() const { return use_ && framebuffer_ != 0; }

private:
    bool ReadyProgram();
    // Makes the picture for `size`; false (said once) if the GL cannot.
    // In two halves: its colour, then its depth and stencil.
    bool Make(glm::ivec2 size);
    void MakeColour(glm::ivec2 size);
    bool MakeDepth();
    void Free();
    void Resolve(glm::ivec2 size, bool onePixel);

    Log& log_;
    const ProgramBinaryCache* programs_ = nullptr;
    int windowSamples_ = 1;
    int samples_ = 4;
    bool wanted_ = false; // the window has no samples of its own
    bool use_ = false;    // frames go into the picture
    bool failed_ = false;
    int parts_ = 0;
    std::unique_ptr<GlProgram> resolve_;
    unsigned vertexArray_ = 0; // GL names
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    glm::ivec2 size_{0};    // the picture's
    glm::ivec2 drawing_{0}; // the last Begin's
};

} // namespace bopple
