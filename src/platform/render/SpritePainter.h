#pragma once
// Draws sprites (flat pictures in the world, facing the camera when they
// are billboards: in the styles the game gave (Looks.h), else a soft card) and particles (round
// soft dots, one instance each).
#include "platform/render/GlProgram.h"
#include "platform/render/Particles.h"
#include "platform/render/RenderFrame.h"

#include <string>
#include <vector>

namespace bopple {

class ProgramBinaryCache;

class UnitQuad;

// Where a sprite's quad lies in the world: its centre and half extents.
struct SpriteQuad {
    glm::vec3 centre{0.0f};
    glm::vec3 axisX{0.0f}, axisY{0.0f};
};
SpriteQuad QuadOf(const DrawItem& sprite, const FrameView& view);

class SpritePainter {
public:
    SpritePainter() = default;
    ~SpritePainter();
    SpritePainter(const SpritePainter&) = delete;
    SpritePainter& operator=(const SpritePainter&) = delete;

    // Compiles the sprites' shader with the sprite `styles`
    // (Looks::spriteStyles) and the particles'.
    bool Ready(const UnitQuad& quad, const std::vector<std::string>& styles, std::string& error,
               const ProgramBinaryCache* programs = nullptr);
    void DrawSprite(const DrawItem& item, const FrameView& view, const UnitQuad& quad) const;
    // Draws up to ParticleSystem::kMaxParticles dots.
    void DrawParticles(const std::vector<ParticleSprite>& dots) const;

private:
    GlProgram sprite_, particle_;
    GLint sprite__ = -1; // the sprite's values, "uSprite"
    GLuint particleArray_ = 0, particleBuffer_ = 0;
};

} // namespace bopple
