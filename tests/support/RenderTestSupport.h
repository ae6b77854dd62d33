#pragma once
// Reading the scene renderer's pictures: pixels by world position.
#include <algorithm>

#include "support/GlTestContext.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace bopple::test {

// The GL driver keeps some of what it allocates when a context is made
// until the program ends; under the leak checker those are not ours to
// report. Only the context's making and unmaking are left unchecked.
class RenderContext {
public:
    explicit RenderContext(int width = 540, int height = 960, int samples = 0) {
        UncheckedScope unchecked;
        gl_ = std::make_unique<GlTestContext>(width, height, samples);
    }
    ~RenderContext() {
        UncheckedScope unchecked;
        gl_.reset();
    }
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    GlTestContext& operator*() { return *gl_; }
    GlTestContext* operator->() { return &*gl_; }
    const GlTestContext* operator->() const { return &*gl_; }

    // Runs `f` with the leak checker looking away (for the driver's first
    // compiles and draws, which fill its caches for good).
    template <class F> static auto Unchecked(F&& f) {
        UncheckedScope unchecked;
        return f();
    }

private:
    struct UncheckedScope {
#if defined(__SANITIZE_ADDRESS__)
        UncheckedScope() {
            __lsan_disable();
        }
        ~UncheckedScope() {
            __lsan_enable();
        }
#else
        UncheckedScope() {}
        ~UncheckedScope() {}
#endif
    };
    std::unique_ptr<GlTestContext> gl_;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Distance(const Rgb& o) const {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
};

inline std::string ToString(const Rgb& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

inline Rgb ToRgb(const glm::vec4& color) {
    return {static_cast<int>(color.x * 255.0f + 0.5f), static_cast<int>(color.y * 255.0f + 0.5f),
            static_cast<int>(color.z * 255.0f + 0.5f)};
}

// A picture read back from GL, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    static Picture Read(const GlTestContext& gl) { return {gl.width, gl.height, gl.ReadPixels()}; }

    Rgb At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // The pixel where a world point projects (top-left origin).
    glm::ivec2 PixelOf(const glm::mat4& viewProjection, const glm::vec3& world) const {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * width),
                height - 1 - static_cast<int>((ndc.y * 0.5f + 0.5f) * height)};
    }
    Rgb At(const glm::mat4& viewProjection, const glm::vec3& world) const {
        const glm::ivec2 p = PixelOf(viewProjection, world);
        return At(p.x, p.y);
    }
    // The mean colour of a square of pixels around a point.
    glm::vec3 Mean(glm::ivec2 centre, int half) const {
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = centre.y - half; y <= centre.y + half; ++y)
            for (int x = centre.x - half; x <= centre.x + half; ++x, ++n) {
                const Rgb c = At(x, y);
                sum += glm::vec3(c.r, c.g, c.b);
            }
        return sum / static_cast<float>(n);
    }
};

} // namespace bopple::test
