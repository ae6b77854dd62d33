#pragma once
// The scene's GLSL sources. Written as "#version 330 core" but using only
// what GLSL ES 3.00 has too; the program builder gives them the version line
// of the build's GL (ShaderVersion.h), so that they move to phones unchanged.
#include <string>

namespace bopple::shaders {

// Meshes. The fragment shader comes in variants chosen by defines, so that a
// software rasteriser runs only what a mesh needs: LIT (else unlit), and at
// most one of PATTERN_EYE (a pupil), PATTERN_STRIPES (the straw's spirals),
// PATTERN_PLATE (a sign's rim), PATTERN_WALL (the tent's stripes).
// Up to kMeshesPerDraw instances of one mesh a draw.
inline constexpr int kMeshesPerDraw = 8;
extern const std::string kMeshVertex;
std::string MeshFragment(const std::string& defines);

// The table: planks, grain and the felt mat worked out per pixel, lit per
// vertex with a per-pixel sheen.
std::string TableVertex();
std::string TableFragment();

// The launch picture copied in, texel for pixel.
extern const char* const kCopyVertex;
extern const char* const kCopyFragment;

// Soft dark blobs on the table under what stands above it, up to
// kBlobsPerDraw instances a draw.
inline constexpr int kBlobsPerDraw = 32;
extern const std::string kBlobVertex;
extern const std::string kBlobFragment;
// Flat pictures in the world (the comic shock burst).
extern const std::string kSpriteVertex;
extern const std::string kSpriteFragment;
// Particles: round soft dots facing the camera, one instance each.
extern const std::string kParticleVertex;
extern const std::string kParticleFragment;

} // namespace bopple::shaders
