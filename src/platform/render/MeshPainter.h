#pragma once
// Draws meshes with the mesh shader's variants: lit or unlit (the
// material's "unlit" shader), each with the pattern the mesh or the
// material asks for, of those the game gave (Looks.h).
#include "platform/render/GlProgram.h"
#include "platform/render/Looks.h"
#include "platform/render/Readiness.h"
#include "platform/render/RenderFrame.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bopple {

class ProgramBinaryCache;

class MeshPainter {
public:
    MeshPainter() { UsePatterns({}); }
    // The patterns meshes and materials may ask for (pattern n is
    // patterns[n - 1]); before anything is built.
    void UsePatterns(const std::vector<ShaderPattern>& patterns);
    // Compiles the plain lit variant, which every match draws, unless that
    // was tried already. Any variant is compiled the first time a mesh needs
    // it: a software rasteriser takes a few milliseconds for each, and a
    // title screen needs few of them.
    bool Ready(std::string& error);
    bool IsReady() const { return compiled_[0] == Readiness::Ready; }
    // Where the variants' linked binaries are kept (none: compiled each start).
    void KeepProgramsIn(const ProgramBinaryCache* kept) { kept_ = kept; }
    // Draws one mesh; depth, blending and culling are the caller's, the
    // view is the frame block's (FrameBlock.h). A mesh whose variant cannot
    // be compiled is left out. The program, winding and vertex array it
    // leaves bound are not set again by the next draw, until Forget.
    void Draw(const DrawItem& item) { Draw(&item, 1); }
    // Draws `count` meshes at once, as instances of one draw where they
    // are the same (see SameDraw), else one by one.
    void Draw(const DrawItem* items, std::size_t count);
    // Whether `b` can be drawn as another instance of `a`'s draw: the same
    // mesh, shader variant and winding.
    bool SameDraw(const DrawItem& a, const DrawItem& b) const;
    // Another painter has drawn since: the GL's bindings are not known.
    void Forget() { boundProgram_ = boundArray_ = 0, frontFace_ = 0; }
    // The reason the last variant that failed to compile gave, once.
    std::string TakeError();
    // Which of the shader's variants draws `item` (meshes drawn in this
    // order switch programs least).
    int VariantOf(const DrawItem& item) const;

    // Display values to linear light, as the shaders light in (gamma 2).
    static glm::vec4 LinearColor(const glm::vec4& color);

private:
    bool Ready(int variant, std::string& error);

    // The variants: lit ones first, the plain one before the patterns.
    std::vector<ShaderPattern> patterns_;
    std::vector<GlProgram> programs_;
    std::vector<GLint> object_; // the "uObject" array's location
    std::vector<Readiness> compiled_;
    GLuint boundProgram_ = 0, boundArray_ = 0;
    GLenum frontFace_ = 0;
    std::string error_;
    const ProgramBinaryCache* kept_ = nullptr;
};

} // namespace bopple
