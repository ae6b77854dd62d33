#include "platform/render/BackdropCache.h"

#include "platform/render/SceneShaders.h"
#include "platform/render/UnitQuad.h"

#include <algorithm>

namespace bopple {

BackdropCache::~BackdropCache() {
    Release();
}

bool BackdropCache::Build(std::string& error, const ProgramBinaryCache* programs) {
    if (!copy_.Build("backdrop copy", shaders::kCopyVertex, shaders::kCopyFragment, error,
                     programs)) {
        failed_ = true;
        return false;
    }
    pictureUniform_ = copy_.Uniform("uPicture");
    originUniform_ = copy_.Uniform("uOrigin");
    if (topRowFirst_) {
        // The shader copies pictures as painted: a picture taken from a file
        // goes in again the way up and in the kind they are painted in.
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     taken_.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        topRowFirst_ = false;
    }
    taken_ = {};
    return true;
}

void BackdropCache::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    width_ = height_ = 0;
    painted_ = false;
    standsIn_ = fromLaunch_ = false;
    topRowFirst_ = false;
    taken_ = {};
}

bool BackdropCache::Reserve(int width, int height) {
    if (failed_)
        return false;
    if (framebuffer_ && width == width_ && height == height_)
        return true;
    Release();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool BackdropCache::Holds(const std::vector<float>& signature) const {
    return painted_ && signature == signature_;
}

void BackdropCache::BeginPaint() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void BackdropCache::EndPaint(std::vector<float>& signature, GLuint target) {
    signature_.swap(signature);
    painted_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

bool BackdropCache::TakeKept(const std::vector<float>& signature) {
    if (lookedAtKept_ || !framebuffer_)
        return false;
    lookedAtKept_ = true;
    std::vector<unsigned char> pixels;
    if (kept_.Keeps() && kept_.Load(width_, height_, signature, pixels)) {
        Upload(std::move(pixels), signature);
        keptDone_ = true; // what is there already needs no writing
        return true;
    }
    std::string paintedBy;
    if (launch_.Keeps() && launch_.LoadUnderAnyKey(width_, height_, signature, pixels, paintedBy)) {
        Upload(std::move(pixels), signature);
        // Painted by this GL it is the table itself (and needs no keeping:
        // the next start finds it there too), else it stands in.
        standsIn_ = paintedBy != launch_.Key();
        keptDone_ = !standsIn_;
        fromLaunch_ = true;
        return true;
    }
    return false;
}

void BackdropCache::Upload(std::vector<unsigned char> pixels, const std::vector<float>& signature) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // as the texts upload theirs
    if (copy_.Id()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
    } else {
        // For the blit: the file's rows go up, as GL reads them; they go in
        // top row first and (on the desktop) in BGRA order, which is how
        // Mesa's software driver holds the window's picture, so that the
        // blit is a plain copy. Unsized, from BGRA bytes, the texture is
        // kept in that order. Build puts the picture in as painted again.
        const std::size_t stride = static_cast<std::size_t>(width_) * 4;
        std::vector<unsigned char> rows(pixels.size());
        for (int y = 0; y < height_; ++y) {
            const unsigned char* from =
                pixels.data() + static_cast<std::size_t>(height_ - 1 - y) * stride;
            unsigned char* to = rows.data() + static_cast<std::size_t>(y) * stride;
#ifdef __EMSCRIPTEN__
            std::copy_n(from, stride, to);
#else
            for (std::size_t x = 0; x < stride; x += 4) {
                to[x] = from[x + 2];
                to[x + 1] = from[x + 1];
                to[x + 2] = from[x];
                to[x + 3] = from[x + 3];
            }
#endif
        }
#ifdef __EMSCRIPTEN__
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                        rows.data());
#else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     rows.data());
#endif
        topRowFirst_ = true;
        taken_ = std::move(pixels);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    signature_ = signature;
    painted_ = true;
}

void BackdropCache::PaintOverStandIn() {
    if (!standsIn_)
        return;
    standsIn_ = false;
    fromLaunch_ = false;
    painted_ = false;
}

bool BackdropCache::KeepPainted() {
    if (keptDone_ || !painted_ || standsIn_ || !kept_.Keeps())
        return false;
    keptDone_ = true;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) *
                                      static_cast<std::size_t>(height_) * 4);
    GLint reading = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    kept_.Save(width_, height_, signature_, pixels);
    return true;
}

void BackdropCache::CopyTo(const Viewport& viewport, const UnitQuad& quad) const {
    if (!copy_.Id()) {
        // A picture taken top row first, blitted upside down (in GL's
        // terms) into the window, which holds its rows the same way: Mesa's
        // software driver copies it, with no shader built.
        GLint reading = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        const int top = topRowFirst_ ? viewport.height : 0;
        glBlitFramebuffer(0, top, viewport.width, viewport.height - top, viewport.x, viewport.y,
                          viewport.x + viewport.width, viewport.y + viewport.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        return;
    }
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean blend = glIsEnabled(GL_BLEND);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glUseProgram(copy_.Id());
    glUniform1i(pictureUniform_, 0);
    glUniform2i(originUniform_, viewport.x, viewport.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    quad.Draw();
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    if (cull)
        glEnable(GL_CULL_FACE);
    if (blend)
        glEnable(GL_BLEND);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
}

} // namespace bopple
