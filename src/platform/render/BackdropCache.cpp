#include "platform/render/BackdropCache.h"

#include "platform/render/SceneShaders.h"
#include "platform/render/UnitQuad.h"

namespace bopple {

BackdropCache::~BackdropCache() {
    Release();
}

bool BackdropCache::Build(std::string& error, const ProgramBinaryCache* programs) {
    if (!copy_.Build("backdrop copy", shaders::kCopyVertex, shaders::kCopyFragment, error,
                     programs))
        return false;
    pictureUniform_ = copy_.Uniform("uPicture");
    originUniform_ = copy_.Uniform("uOrigin");
    return true;
}

void BackdropCache::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    width_ = height_ = 0;
    painted_ = false;
}

bool BackdropCache::Reserve(int width, int height) {
    if (!copy_.Id())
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
    if (lookedAtKept_ || !kept_.Keeps() || !framebuffer_)
        return false;
    lookedAtKept_ = true;
    std::vector<unsigned char> pixels;
    if (!kept_.Load(width_, height_, signature, pixels))
        return false;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // as the texts upload theirs
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    signature_ = signature;
    painted_ = true;
    keptDone_ = true; // what is there already needs no writing
    return true;
}

bool BackdropCache::KeepPainted() {
    if (keptDone_ || !painted_ || !kept_.Keeps())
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
