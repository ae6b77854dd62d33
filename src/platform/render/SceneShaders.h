#pragma once
// The scene's GLSL sources. Written as "#version 330 core" but using only
// what GLSL ES 3.00 has too, so that they move to phones unchanged.
#include <string>

namespace bopple::shaders {

// Meshes. The fragment shader comes in variants chosen by defines, so that a
// software rasteriser runs only what a mesh needs: LIT (else unlit), and at
// most one of PATTERN_EYE (a pupil), PATTERN_STRIPES (the straw's spirals),
// PATTERN_PLATE (a sign's rim), PATTERN_WALL (the tent's stripes).
extern const char* const kMeshVertex;
std::string MeshFragment(const std::string& defines);

// The table: its pattern is painted once into a texture (the bake), then
// drawn lit per vertex with a per-pixel sheen.
extern const char* const kTableBakeVertex;
extern const char* const kTableBakeFragment;
std::string TableVertex();
std::string TableFragment();

// Soft dark blobs on the table under what stands above it.
extern const char* const kBlobVertex;
extern const char* const kBlobFragment;
// Flat pictures in the world (the comic shock burst).
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// Particles: round soft dots facing the camera, one instance each.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

} // namespace bopple::shaders
