/*
 * Holds the GLSL for the game's painted surfaces and hands it to the renderer in one Looks value.
 * The eye, stripe, plate and wall sources are fragments of a function body: they read inputs such
 * as vLocalPosition or vUv and change `base` and `roughness` in place, so the shader they are
 * pasted into must declare those names and helpers such as Band. The table instead has a vertex
 * and a fragment stage with their own main, and the burst writes a sprite's `color`. Sizes reach
 * the plate and table through uniforms that GameMeshes.cpp fills from each mesh's look.
 */
#include "content/Looks.h"

namespace bopple {

namespace {

// Each pattern works on the material's `base` colour and `roughness`.
const char* const kEye =
    R"(    // A big dark pupil looking forward and a little up, with a painted glint.
    vec3 d = normalize(vLocalPosition);
    float c = dot(d, vec3(0.0, 0.4472, 0.8944));
    float w = fwidth(c);
    float pupil = smoothstep(0.885 - w, 0.885 + w, c);
    float ring = smoothstep(0.84 - w, 0.84 + w, c) - pupil;
    float glint = smoothstep(0.992 - w, 0.992 + w, dot(d, vec3(-0.1771, 0.5795, 0.7954)));
    base = mix(base, vec3(0.010, 0.006, 0.005), ring * 0.8);
    base = mix(base, vec3(0.0), pupil);
    base = mix(base, vec3(1.2), glint);
    roughness = mix(roughness, 0.12, pupil);
)";

// One turn round the tube adds 2 to `u`, which gives one red and one pink stripe. Where atan jumps
// from half a turn to minus half, `u` jumps by exactly 2, so both fract(u) and the even or odd
// floor(u) stay the same and no seam shows; an odd factor in place of 2.0 would swap the colours
// there. Along z a stripe starts every 1/8 unit and each colour returns every 1/4. The paint
// multiplies `base`, so it shows true on a white material.
const char* const kStripes = R"(    // Two spiral stripes, one red and one pink, round a white tube.
    float turn = atan(vLocalPosition.y, vLocalPosition.x) / (2.0 * PI);
    float u = turn * 2.0 + vLocalPosition.z * 8.0;
    float stripe = Band(fract(u), 0.04, 0.5);
    bool red = mod(floor(u), 2.0) < 0.5;
    vec3 paint = red ? vec3(0.865, 0.0144, 0.04) : vec3(1.0, 0.25, 0.462);
    base = mix(base * 0.95, base * paint, stripe);
    roughness = min(roughness, 0.35);
)";

// `edge` is the signed distance to the rounded outline: negative inside, 0 on the rim. With the
// shape {0.45, 0.15, 0.12}, the centre gives q = (-0.33, -0.03) and edge = -0.15, so it keeps the
// material's colour; the point (0.43, 0) gives q.x = 0.10 and edge = -0.02, past -0.045, so it
// turns cream. The shape must match the slab in BuildWarningPlate, or the rim no longer follows
// the plate's outline.
const char* const kPlate = R"(    // A sign: a cream rim round the material's colour.
    vec2 q = abs(vUv) - uPatternShape.xy + uPatternShape.z;
    float edge = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uPatternShape.z;
    float border = smoothstep(-0.045 - fwidth(edge), -0.045 + fwidth(edge), edge);
    base = mix(base, vec3(1.0, 0.83, 0.58), border);
)";

// vUv.y is used as a height, not as a 0 to 1 coordinate: the shade is 0.35 at -3, about 0.68 at
// -0.75 and full from 1.5 up, and the pale blue tint starts at 2. These limits go with the heights
// given to BuildInsideCylinder for the "backdrop" mesh, so change them together. Keep 36 a whole
// number, so that the stripes meet where a u from 0 to 1 closes the circle.
const char* const kWall =
    R"(    // A circus tent: broad stripes of cream and coral, deeper toward the
    // floor and paler up high.
    float stripe = Band(fract(vUv.x * 36.0), 0.0, 0.5);
    base *= mix(vec3(0.92, 0.80, 0.60), vec3(0.92, 0.38, 0.30), stripe);
    base *= mix(0.35, 1.0, smoothstep(-3.0, 1.5, vUv.y));
    base = mix(base, base * vec3(0.85, 0.95, 1.1) + 0.05, smoothstep(2.0, 7.0, vUv.y));
)";

// The table's top: planks, grain and the felt mat worked out per pixel, lit
// per vertex with a per-pixel sheen.
const char* const kTableVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv; // on the table top, in metres from its centre
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor; // linear
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vTop;
out vec3 vDiffuse;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vTop = aUv;
    vDiffuse = DiffuseLight(vNormal) * uColor.rgb;
    gl_Position = uViewProjection * world;
}
)";

// The pattern is worked out for each pixel. Details finer than a pixel fade
// to their average instead of sparkling when the camera moves.
const char* const kTableFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vTop;
in vec3 vDiffuse;
uniform vec3 uPatternShape;  // the felt mat: half size and corner radius
uniform vec3 uBackdropShape; // the table top: half size and corner radius
out vec4 fragColor;

vec3 Linear(vec3 c) { return c * c; }

float Hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x),
               mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

// Signed distance to a rounded rectangle of half size `halfSize` and corner radius `r`.
float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float Band(float x, float w, float a, float b) {
    return smoothstep(a - w, a + w, x) * (1.0 - smoothstep(b - w, b + w, x));
}

// 1 while a detail of this many cycles per metre is wider than a pixel,
// falling to 0 as it shrinks below one.
float Resolved(float cyclesPerMetre, float metresPerPixel) {
    return 1.0 - smoothstep(0.25, 0.6, cyclesPerMetre * metresPerPixel);
}

void main() {
    vec2 p = vTop;
    vec2 dp = fwidth(p);
    float pixel = max(dp.x, dp.y);
    float mat = RoundedBox(p, uPatternShape.xy, uPatternShape.z);
    float matWidth = fwidth(mat);
    // Wooden planks along the table, with joints and grain.
    float plank = floor(p.x / 0.34 + 0.5);
    float across = fract(p.x / 0.34 + 0.5);
    float along = p.y + Hash(vec2(plank, 7.0)) * 3.1;
    float grain = Noise(vec2(p.x * 26.0 + plank * 13.0, p.y * 1.3));
    float rings = sin(p.x * 55.0 + grain * 7.0 + Hash(vec2(plank, 3.0)) * 20.0) *
                  Resolved(9.0, dp.x);
    float fine = (Noise(vec2(p.x * 140.0, p.y * 6.0)) - 0.5) * Resolved(140.0, dp.x);
    vec3 light = Linear(vec3(0.80, 0.52, 0.28));
    vec3 dark = Linear(vec3(0.55, 0.31, 0.14));
    vec3 wood = mix(dark, light, 0.55 + 0.3 * rings * grain + 0.25 * fine);
    wood *= 0.85 + 0.3 * Hash(vec2(plank, 1.0));
    float seam = 1.0 - Band(across, dp.x / 0.34 * 0.75, 0.015, 0.985);
    float joint = 1.0 - Band(fract(along / 2.7), dp.y / 2.7 * 0.75, 0.004, 0.996);
    wood *= 1.0 - 0.55 * max(seam, joint);
    // The felt mat the match is played on, with a painted border and a
    // centre line.
    float nap = (Hash(floor(p * 350.0)) - 0.5) * Resolved(350.0, pixel);
    vec3 felt = Linear(vec3(0.11, 0.50, 0.47)) * (1.0 + 0.12 * nap);
    felt *= 0.8 + 0.2 * smoothstep(0.0, 0.35, -mat);
    float lines = max(Band(mat, matWidth * 0.75, -0.11, -0.08),
                      Band(abs(p.y), dp.y * 0.75, -1.0, 0.012) * step(mat, -0.1));
    felt = mix(felt, Linear(vec3(0.93, 0.95, 0.88)), lines * 0.85);
    float onMat = 1.0 - smoothstep(-matWidth, matWidth, mat);
    // The mat's edge throws a thin shadow on the wood.
    wood *= 1.0 - 0.35 * (1.0 - smoothstep(0.0, 0.05, mat)) * (1.0 - onMat);
    vec3 base = mix(wood, felt, onMat);
    // The table's own edge is darker, as if rubbed by years of play.
    base *= 1.0 - 0.25 * smoothstep(-0.4, 0.0, RoundedBox(p, uBackdropShape.xy, uBackdropShape.z));

    vec3 color = base * vDiffuse;
    // The varnish's broad sheen under the key light; the felt does not shine.
    vec3 n = normalize(vNormal);
    vec3 h = normalize(KEY_DIRECTION + normalize(uCameraPosition - vWorldPosition));
    float nh = max(dot(n, h), 0.0);
    float nh2 = nh * nh;
    float nh8 = nh2 * nh2;
    nh8 *= nh8;
    color += KEY_COLOR * (nh8 * nh8 * 0.10 + nh8 * 0.04) * (1.0 - onMat);
    fragColor = vec4(Display(color), 1.0);
}
)";

// Sets `color` from the sprite's corner `p`.
const char* const kBurst =
    R"(        // A jagged star: ink outline, red, orange, yellow and a white heart,
        // throbbing a little.
        const float SPIKES = 13.0;
        float r = length(p);
        float turn = atan(p.y, p.x) / 6.2831853 + 0.5;
        float spike = floor(turn * SPIKES);
        float k = abs(fract(turn * SPIKES) - 0.5) * 2.0;
        float reach = mix(0.62 + 0.36 * Hash(spike + 1.0), 0.5, k);
        reach *= 1.0 + 0.05 * sin(uTime * 26.0);
        float s = r / reach;
        vec3 c = vec3(0.10, 0.03, 0.05);
        c = mix(c, vec3(0.92, 0.10, 0.12), Edge(s, 0.9));
        c = mix(c, vec3(1.0, 0.55, 0.05), Edge(s, 0.75));
        c = mix(c, vec3(1.0, 0.92, 0.2), Edge(s, 0.55));
        c = mix(c, vec3(1.0, 1.0, 0.92), Edge(s, 0.28));
        // Comic halftone dots over the orange ring.
        vec2 cell = fract(p * 14.0) - 0.5;
        float dots = Edge(length(cell), 0.22) * Edge(s, 0.75) * (1.0 - Edge(s, 0.56));
        c = mix(c, vec3(0.95, 0.25, 0.05), dots * 0.7);
        color = vec4(c, Edge(s, 1.0));
)";

} // namespace

// Only pointers to string literals are gathered here, and those live as long as the program. The
// table is left out of `patterns` because it brings whole shader stages rather than a fragment to
// paste in.
Looks GameLooks() {
    Looks looks;
    // In MeshPattern's order, from 1.
    looks.patterns = {{"eye", kEye}, {"straw", kStripes}, {"plate", kPlate}, {"wall", kWall}};
    // The burst's 13 spikes are a whole number, so the star closes where `turn` wraps. `k` is 0 in
    // the middle of a spike and 1 at its sides, where every reach is 0.5 whatever the hash, so
    // neighbours join without a step. With a hash from 0 to 1, tips reach 0.62 to 0.98 before the
    // throb.
    looks.spriteStyles = {kBurst};
    // The table's fragment stage works in metres, so fwidth gives the size of a pixel on the
    // table. Grain of 140 cycles per metre keeps about 98 % of its strength at 2 mm a pixel (0.28)
    // and is gone at 5 mm (0.7, past the 0.6 limit). Distances to the mat are negative inside it:
    // the painted border lies 8 to 11 cm in from the edge, and the step at -0.1 ends the centre
    // line within that border.
    looks.backdrop = {MeshPattern::Table, "table", kTableVertex, kTableFragment};
    return looks;
}

} // namespace bopple
