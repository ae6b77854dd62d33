#pragma once
// The game's painted looks, given to the scene renderer at start-up: the
// eyes' pupils, the straw's stripes, the warning plate's rim, the tent
// wall's stripes, the table's planks and felt, and the comic shock burst.
#include "platform/render/Looks.h"

namespace bopple {

// The patterns a mesh or material asks for (MeshLook::pattern,
// Material::pattern).
namespace MeshPattern {
enum : int {
    None = 0,
    Eye = 1,     // a dark pupil on the +z cap, looking a little up
    Stripes = 2, // two spiral stripes round a tube along z
    Plate = 3,   // a sign: a light rim around the material's colour
    Wall = 4,    // a circus tent's stripes, round a wall far behind the table
    Table = 5,   // wooden planks with a felt mat in the middle (a backdrop's own shaders)
};
} // namespace MeshPattern

// The styles of flat pictures (SpriteRenderer::style).
namespace SpriteStyle {
enum : int {
    Card = 0,  // a soft rounded card of its colour
    Burst = 1, // a comic shock burst, throbbing
};
} // namespace SpriteStyle

Looks GameLooks();

} // namespace bopple
