#pragma once
// The scene's GLSL sources. Written as "#version 330 core" but using only
// what GLSL ES 3.00 has too; the program builder gives them the version line
// of the build's GL (ShaderVersion.h), so that they move to phones unchanged.
#include <string>
#include <vector>

namespace bopple::shaders {

// Meshes. The fragment shader comes in variants, so that a software
// rasteriser runs only what a mesh needs: lit or unlit, with at most one
// pattern's GLSL spliced in (ShaderPattern, Looks.h).
// Up to kMeshesPerDraw instances of one mesh a draw.
inline constexpr int kMeshesPerDraw = 8;
extern const std::string kMeshVertex;
std::string MeshFragment(bool lit, const std::string& pattern);

// `body` after the version line, the frame block and the lights (DiffuseLight,
// Display, KEY_DIRECTION, KEY_COLOR and the rest): a backdrop's shaders.
std::string SceneShader(const std::string& body);

// The launch picture copied in, texel for pixel.
extern const char* const kCopyVertex;
extern const char* const kCopyFragment;

// Soft dark blobs on the table under what stands above it, up to
// kBlobsPerDraw instances a draw.
inline constexpr int kBlobsPerDraw = 32;
extern const std::string kBlobVertex;
extern const std::string kBlobFragment;
// Flat pictures in the world, in the `styles` given (Looks::spriteStyles).
extern const std::string kSpriteVertex;
std::string SpriteFragment(const std::vector<std::string>& styles);
// Particles: round soft dots facing the camera, one instance each.
extern const std::string kParticleVertex;
extern const std::string kParticleFragment;

} // namespace bopple::shaders
