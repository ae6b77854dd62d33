#pragma once
// A picture the 3D scene's objects are drawn into before they reach the
// window: four samples a pixel, so that the heads' and the ball's edges are
// smooth, then resolved into the window's framebuffer. It takes no more of
// the window than is asked: a rect is drawn and resolved alone.
#include "platform/render/Viewport.h"

#include "platform/render/Gl.h"
#include "platform/render/GlProgram.h"

#include <string>

namespace bopple {

class ProgramBinaryCache;

class MultisampleTarget {
public:
    static constexpr int kSamples = 4;

    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Where the resolving program's linked binary is kept (if anywhere).
    void KeepProgramsIn(const ProgramBinaryCache* programs) { programs_ = programs; }

    // Makes (or remakes, as the size changes) a picture of that size and
    // returns true; false where none can be made (said once in `why`).
    // Leaves the framebuffer bindings as they were.
    bool Reserve(int width, int height, std::string& why);
    // The same, a part a call: the colour, then the depth and the rest
    // (the driver clears each as it is made: some 20 ms apiece at
    // 1080 x 1920 on a software rasteriser), so that no one frame pays for
    // both. Holds says when the picture is whole, Failed when none can be.
    void ReservePart(int width, int height, std::string& why);
    bool Holds(int width, int height) const {
        return framebuffer_ && width == width_ && height == height_;
    }
    bool Failed() const { return failed_; }
    // Binds the picture for drawing.
    void Bind() const;
    // Resolves `rect` of the picture's colour into the same rect of
    // `window`, and binds `window` for drawing and reading. The viewport may
    // be left over the whole window, the scissor test, blending, depth
    // testing and face culling off, depth writes on.
    void Resolve(const Viewport& rect, GLuint window) const;
    int Samples() const { return samples_; }

private:
    void Release();
    // The program that averages the samples (see the .cpp); false, with the
    // reason in `why` the first time, where it cannot be built.
    bool BuildResolve(int samples, std::string& why);
    // The picture's depth and framebuffer, once its colour is made.
    void ReserveRest(int width, int height, std::string& why);

    const ProgramBinaryCache* programs_ = nullptr;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0; // a multisampled texture or a renderbuffer
    bool colorIsTexture_ = false;
    GlProgram resolve_;
    GLint resolvePicture_ = -1;
    GLuint resolveVertices_ = 0;
    int resolveSamples_ = 0;
    bool resolveFailed_ = false;
    GLuint depth_ = 0;
    // Where the rect is resolved first, on GLs that resolve whole (see the .cpp).
    GLuint resolvedFramebuffer_ = 0;
    GLuint resolvedColor_ = 0;
    int width_ = 0, height_ = 0;
    int colorWidth_ = 0, colorHeight_ = 0, colorSamples_ = 0; // the colour made so far
    int samples_ = 0;
    bool failed_ = false;
};

} // namespace bopple
