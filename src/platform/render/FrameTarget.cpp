/*
 * Draws frames into a multisampled picture when the window has one sample a pixel, and averages
 * that picture into the window as each frame ends. Start decides whether a picture is wanted and
 * with how many samples; ReadyNextPart, called repeatedly, or ReadyAll then prepares it and sets
 * use_. Begin chooses the target and remakes the picture at a new size, and End resolves it. Until
 * use_ is set, or once failed_ is, framebuffer 0 is the target, so callers draw the same way in
 * either case.
 */
#include "platform/render/FrameTarget.h"

#include "platform/log/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/WindowFramebuffer.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <string>

namespace bopple {

namespace {

// A triangle over the whole window, its corners from the vertex's number.
constexpr const char* kResolveVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Each pixel the mean of its samples, as a driver's resolve takes it.
std::string ResolveFragment(int samples) {
    // The sample count is written into the source as a constant: 4 samples give a loop of four
    // fetches and a division by 4.0. texelFetch takes the window's own pixel, so picture and
    // window must have the same size.
    return "#version 330 core\n"
           "const int kSamples = " +
           std::to_string(samples) +
           ";\n"
           "uniform sampler2DMS uPicture;\n"
           "out vec4 fragColor;\n"
           "void main() {\n"
           "    ivec2 pixel = ivec2(gl_FragCoord.xy);\n"
           "    vec4 sum = vec4(0.0);\n"
           "    for (int i = 0; i < kSamples; ++i)\n"
           "        sum += texelFetch(uPicture, pixel, i);\n"
           "    fragColor = sum / float(kSamples);\n"
           "}\n";
}

constexpr int kWantedSamples = 4;

} // namespace

FrameTarget::FrameTarget(Log& log) : log_(log), resolve_(std::make_unique<GlProgram>()) {}

// Defined here, where GlProgram is a complete type, as the unique_ptr needs it to delete one. The
// GL context must still be current.
FrameTarget::~FrameTarget() {
    Free();
    if (vertexArray_)
        glDeleteVertexArrays(1, &vertexArray_);
}

// The cache is kept as a pointer and used when the resolve's program is built, so it must live
// until then.
void FrameTarget::Start(const ProgramBinaryCache* programs) {
    programs_ = programs;
    windowSamples_ = WindowSamples();
#ifdef __EMSCRIPTEN__
    // The canvas antialiases or nothing does: WebGL 2 has no multisampled
    // textures to resolve by hand.
    wanted_ = false;
#else
    GLint colour = 0, depth = 0, renderbuffer = 0;
    glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &colour);
    glGetIntegerv(GL_MAX_DEPTH_TEXTURE_SAMPLES, &depth);
    glGetIntegerv(GL_MAX_SAMPLES, &renderbuffer);
    // The smallest limit wins: limits of 8, 8 and 2 give min(4, 8, 8, 2) = 2 samples.
    samples_ = std::min({kWantedSamples, static_cast<int>(colour), static_cast<int>(depth),
                         static_cast<int>(renderbuffer)});
    // With fewer than 2 samples a resolve would average nothing, so the frames stay in the window.
    wanted_ = windowSamples_ < 2 && samples_ >= 2;
#endif
}

bool FrameTarget::ReadyProgram() {
#ifndef __EMSCRIPTEN__
    std::string error;
    const std::string fragment = ResolveFragment(samples_);
    if (!resolve_->Build("frame resolve", kResolveVertex, fragment.c_str(), error, programs_)) {
        log_.Warn("frame target: " + error + "; the frames are drawn with one sample a pixel");
        failed_ = true;
        return false;
    }
    glUseProgram(resolve_->Id());
    // A uniform's value stays with its program, so this is set once; 0 is the texture unit Resolve
    // binds the picture to.
    glUniform1i(resolve_->Uniform("uPicture"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &vertexArray_);
    return true;
#else
    return false;
#endif
}

bool FrameTarget::ReadyNextPart() {
    if (!wanted_ || failed_ || use_)
        return false;
    // A software rasteriser writes each page of the picture when it is made
    // (66 MB at 1080 x 1920): its colour and its depth are made in parts of
    // their own.
    switch (parts_++) {
    // True even if the build fails: failed_ then ends the sequence at the next call.
    case 0: ReadyProgram(); return true;
    case 1:
        // Before the first Begin there is no size to make it at; part 2 then finds no colour_ and
        // does nothing, and Begin makes the whole picture once use_ is set.
        if (drawing_.x > 0 && drawing_.y > 0)
            MakeColour(drawing_);
        return true;
    case 2:
        if (colour_)
            MakeDepth();
        return true;
    default:
        use_ = true;
        if (framebuffer_)
            Resolve(size_, true);
        return true;
    }
}

void FrameTarget::ReadyAll() {
    if (!wanted_ || failed_ || use_)
        return;
    // Once parts_ is past 0 the program has been built by ReadyNextPart and is not built again.
    if (parts_ == 0 && !ReadyProgram())
        return;
    // A colour made without its depth is not lost track of: framebuffer_ is still 0, so the next
    // Begin calls Make, which frees it first.
    parts_ = 3;
    use_ = true;
}

void FrameTarget::Begin(glm::ivec2 size) {
    // Noted even while the window is drawn into, because ReadyNextPart takes the picture's size
    // from it.
    drawing_ = size;
    if (use_ && !failed_ && size.x > 0 && size.y > 0 && (framebuffer_ == 0 || size != size_))
        Make(size);
    // Comes after Make, which leaves framebuffer 0 bound and, if it failed, no picture to bind.
    Rebind();
}

void FrameTarget::Rebind() {
    glBindFramebuffer(GL_FRAMEBUFFER, OwnPicture() ? framebuffer_ : 0);
}

void FrameTarget::End() {
    if (OwnPicture())
        Resolve(drawing_, false);
}

int FrameTarget::Samples() const {
    return OwnPicture() ? samples_ : windowSamples_;
}

bool FrameTarget::Make(glm::ivec2 size) {
    MakeColour(size);
    return MakeDepth();
}

void FrameTarget::MakeColour(glm::ivec2 size) {
    // Drops the former picture whole. Free also zeroes size_, so size_ is set after it.
    Free();
#ifndef __EMSCRIPTEN__
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colour_);
    // The last argument asks for fixed sample locations, which GL requires of a texture that
    // shares a framebuffer with a renderbuffer.
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples_, GL_RGBA8, size.x, size.y, GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    size_ = size;
#else
    (void)size;
#endif
}

// Works from the colour_ and size_ that MakeColour left, so it must follow it. The depth needs the
// same sample count as the colour for the framebuffer to be complete.
bool FrameTarget::MakeDepth() {
#ifndef __EMSCRIPTEN__
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, size_.x,
                                     size_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, colour_,
                           0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return true;
    log_.Warn("frame target: the GL cannot draw into a " + std::to_string(size_.x) + "x" +
              std::to_string(size_.y) + " picture of " + std::to_string(samples_) +
              " samples a pixel; the frames are drawn with one sample a pixel");
#endif
    // failed_ is not cleared again, so a refused size ends the use of a picture for good instead
    // of being tried every frame.
    Free();
    failed_ = true;
    return false;
}

void FrameTarget::Free() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (colour_)
        glDeleteTextures(1, &colour_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Free harmless and tell Begin and OwnPicture that there is no
    // picture.
    framebuffer_ = colour_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

void FrameTarget::Resolve(glm::ivec2 size, bool onePixel) {
#ifndef __EMSCRIPTEN__
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // These calls bypass GlState, so a renderer using one must Forget before it relies on its kept
    // values again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, size.x, size.y);
    if (onePixel) {
        // The viewport stays whole and the scissor trims the draw to one pixel, so the same
        // program and state are exercised at almost no cost.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glUseProgram(resolve_->Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colour_);
    glBindVertexArray(vertexArray_);
    // Vertices 0, 1 and 2 fall at (-1, -1), (3, -1) and (-1, 3), which covers the window without a
    // vertex buffer; a core profile still wants a vertex array bound.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
#else
    (void)size;
    (void)onePixel;
#endif
}

} // namespace bopple
