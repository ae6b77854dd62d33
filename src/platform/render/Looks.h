#pragma once
// What a game adds to the renderer's shaders, given at start-up: painted
// patterns that meshes and materials ask for by number, styles of flat
// pictures, and a backdrop painted by a program of its own.
#include <string>
#include <vector>

namespace bopple {

// GLSL statements run in the mesh fragment shader once the material's
// linear colour `base` and its `roughness` are set, before the light; they
// may change both. They have the mesh's vLocalPosition and vUv, its
// uPatternShape (MeshLook::patternShape), PI and Band(x, a, b) (1 inside
// [a, b], with edges a pixel wide).
struct ShaderPattern {
    std::string name; // names the shader's variant in logs and kept programs
    std::string glsl;
};

// A backdrop drawn with shaders of its own, each after the version line, the
// frame block and the lights (shaders::SceneShader). The vertex shader has
// aPosition, aNormal and aUv at locations 0 to 2 and the uniforms uModel,
// uNormalMatrix and uColor (linear); the fragment shader has uPatternShape
// and uBackdropShape (MeshLook's) and writes fragColor.
struct BackdropShader {
    int pattern = 0; // the backdrops with this pattern (0: none is)
    std::string name;
    std::string vertex;
    std::string fragment;
};

struct Looks {
    // Pattern n (from 1) is patterns[n - 1]; 0, or any other, paints none.
    std::vector<ShaderPattern> patterns;
    // Sprite style n (from 1) is spriteStyles[n - 1]: GLSL that sets the
    // vec4 `color` from `p`, the corner in [-1, 1] both ways; it has uTime,
    // Hash(n) and Edge(x, edge). Style 0, or any other, is a soft card.
    std::vector<std::string> spriteStyles;
    BackdropShader backdrop;
};

} // namespace bopple
