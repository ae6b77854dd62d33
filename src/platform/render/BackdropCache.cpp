/*
 * Keeps one picture in a texture, loaded from a file at the first request, and copies it into a
 * frame until it is let go. Take readies the copy program, loads the pixels, has Reserve make the
 * texture and framebuffer, then records the signature they stand for. CopyTo relies on a Take that
 * returned true with the same intoSamples, and draws a quad or blits. Save is a separate path,
 * from the framebuffer bound for reading into kept_, and leaves the held picture alone.
 */
#include "platform/render/BackdropCache.h"

#include "platform/log/Log.h"

#include "platform/render/SceneShaders.h"
#include "platform/render/UnitQuad.h"

namespace bopple {

BackdropCache::~BackdropCache() {
    Release();
}

// Each way of getting the program is tried once: keptLooked_ guards the link from a kept binary,
// copyTried_ the full build. A keptOnly call that finds no binary leaves copyTried_ unset, so a
// later call without keptOnly can still build.
bool BackdropCache::ReadyCopy(bool keptOnly) {
    if (copy_.Id())
        return true;
    bool linked = false;
    if (!keptLooked_) {
        keptLooked_ = true;
        linked = copy_.LinkKept(shaders::kCopyVertex, shaders::kCopyFragment, programs_);
    }
    if (!linked) {
        if (keptOnly || copyTried_)
            return false;
        copyTried_ = true;
        std::string error;
        if (!copy_.Build("backdrop copy", shaders::kCopyVertex, shaders::kCopyFragment, error,
                         programs_)) {
            if (log_)
                log_->Warn("scene renderer: " + error + "; the table is painted from then on");
            return false;
        }
    }
    pictureUniform_ = copy_.Uniform("uPicture");
    originUniform_ = copy_.Uniform("uOrigin");
    return true;
}

// Zeroed names keep a second call, such as the destructor's, from deleting twice. lookedAtLaunch_
// stays set, so a picture let go is not loaded again.
void BackdropCache::Release() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (texture_)
        glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    width_ = height_ = 0;
    signature_.clear();
    standsIn_ = false;
}

bool BackdropCache::Reserve(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_)
        return true;
    // A new size drops the old picture and its signature as well, since the storage is made
    // afresh.
    Release();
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
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool BackdropCache::Take(int width, int height, const std::vector<float>& signature,
                         bool intoSamples) {
    // Without the program a one-sample target can still go on, as CopyTo then blits; there is no
    // such way into samples.
    if (!ReadyCopy(!intoSamples) && intoSamples)
        return false;
    if (Holds(signature))
        return true;
    if (lookedAtLaunch_ || !launch_.Keeps())
        return false;
    // Set before loading, so that a failed load is not repeated at the next request.
    lookedAtLaunch_ = true;
    std::vector<unsigned char> pixels;
    std::string paintedBy;
    if (!launch_.LoadUnderAnyKey(width, height, signature, pixels, paintedBy) ||
        !Reserve(width, height))
        return false;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // as the texts upload theirs
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    signature_ = signature;
    // Painted by this GL it is the table itself, else it stands in.
    standsIn_ = paintedBy != launch_.Key();
    return true;
}

bool BackdropCache::Holds(const std::vector<float>& signature) const {
    return texture_ && !signature_.empty() && signature == signature_;
}

void BackdropCache::Save(const Viewport& viewport, const std::vector<float>& signature) const {
    // Four bytes a pixel, multiplied as size_t: 1280 x 720 takes 3,686,400 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(viewport.width) *
                                      static_cast<std::size_t>(viewport.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(viewport.x, viewport.y, viewport.width, viewport.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    kept_.Save(viewport.width, viewport.height, signature, pixels);
}

void BackdropCache::CopyTo(const Viewport& viewport, const UnitQuad& quad, bool intoSamples) const {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The blit takes width_ and height_, not the viewport's size, so the picture lands pixel for
    // pixel from the viewport's corner.
    if (!intoSamples && !copy_.Id()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBlitFramebuffer(0, 0, width_, height_, viewport.x, viewport.y, viewport.x + width_,
                          viewport.y + height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glDepthMask(GL_TRUE);
        return;
    }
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
}

} // namespace bopple
