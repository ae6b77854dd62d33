#pragma once
// The backdrop as last painted, kept between frames. The table fills the
// screen and changes only when the camera or the table moves, so it is
// painted once into a picture of its own and copied in every frame, which
// a software rasteriser does far faster than painting it again.
#include "platform/render/Viewport.h"

#include <epoxy/gl.h>

#include <vector>

namespace bopple {

class BackdropCache {
public:
    BackdropCache() = default;
    ~BackdropCache();
    BackdropCache(const BackdropCache&) = delete;
    BackdropCache& operator=(const BackdropCache&) = delete;

    // Makes sure there is a picture of this size; false if none can be had.
    bool Reserve(int width, int height);
    // True when the picture holds what `signature` describes.
    bool Holds(const std::vector<float>& signature) const;
    // Binds the picture for painting, with a viewport over all of it.
    void BeginPaint() const;
    // Records what was painted (`signature` is taken) and binds `target`
    // for drawing again.
    void EndPaint(std::vector<float>& signature, GLuint target);
    // Copies the picture into `viewport` of the framebuffer bound for drawing.
    void CopyTo(const Viewport& viewport) const;

private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool painted_ = false;
    std::vector<float> signature_;
};

} // namespace bopple
