/*
 * Joins pieces of GLSL text into whole shader sources; nothing is compiled here. The pieces go in
 * a fixed order, the version line, the frame block, the lights where a shader uses them and then
 * its own code, because GLSL needs a name declared before its use. The mesh and sprite fragment
 * shaders break off inside main, so that a pattern or style handed in runs there among its local
 * variables, and a tail closes main again. A vertex shader and its fragment shader meet only
 * through matching names and types, so a change to one side needs the same change in the other.
 */
#include "platform/render/SceneShaders.h"

#include "platform/render/RenderFrame.h"

namespace bopple::shaders {

// Colours arrive as the game gives them (display values); lighting happens in
// linear light and the result is encoded for the display again, with a gamma
// of 2. Material colours are made linear on the CPU, once a draw.

namespace {

// Comes first in each source that uses it, as GLSL allows only comments and blanks before the
// version line; even the LIT define goes after it.
const char* const kHeader = "#version 330 core\nprecision highp float;\n";

// What every scene shader shares within one view, set once a view (see
// FrameBlock.h).
const char* const kFrameBlock = R"(layout(std140) uniform Frame {
    mat4 uViewProjection;
    vec3 uCameraPosition;
    float uTime;
    vec3 uCameraRight;
    vec3 uCameraUp;
};
)";

// Each drawn instance's own values, ten vectors each, set in one call a
// draw (see MeshPainter.cpp); the fragment shader has them from the vertex
// shader.
const char* const kMeshObjects = R"(#define MESHES 8
uniform vec4 uObjects[10 * MESHES];
#define uModel mat4(uObjects[base], uObjects[base + 1], uObjects[base + 2], uObjects[base + 3])
#define uNormalMatrix mat3(uObjects[base + 4].xyz, uObjects[base + 5].xyz, uObjects[base + 6].xyz)
)";
// The inputs are flat, so a fragment reads its instance's values without interpolation. The macros
// give them plain names for the body, the tail and a spliced pattern.
const char* const kMeshMaterial = R"(flat in vec4 vColor;
flat in vec4 vMaterial;
flat in vec4 vPattern;
#define uColor vColor
#define uMetallic vMaterial.x
#define uGlossiness vMaterial.y
#define uPatternShape vPattern.xyz
)";

// The lights, shared by every lit shader.
const char* const kLights = R"(
const float PI = 3.14159265;
const vec3 KEY_COLOR = vec3(1.0, 0.94, 0.86) * 1.2;
const vec3 FILL_DIRECTION = vec3(0.8675, 0.4048, -0.2892);
const vec3 FILL_COLOR = vec3(0.50, 0.62, 0.95) * 0.3;
const vec3 RIM_COLOR = vec3(1.0, 0.88, 0.75) * 0.55;
const vec3 SKY = vec3(0.62, 0.70, 0.85);
const vec3 HORIZON = vec3(0.80, 0.74, 0.68);
const vec3 GROUND = vec3(0.34, 0.20, 0.11);

// Diffuse light arriving at a surface of normal n: the key softly wrapped,
// the fill, and the sky above and the table below.
vec3 DiffuseLight(vec3 n) {
    vec3 light = KEY_COLOR * max((dot(n, KEY_DIRECTION) + 0.3) / 1.3, 0.0);
    light += FILL_COLOR * max((dot(n, FILL_DIRECTION) + 0.2) / 1.2, 0.0);
    float up = n.y * 0.5 + 0.5;
    return light + mix(GROUND * 0.8, SKY, up) * 0.32 * (0.6 + 0.4 * up);
}

// A soft shoulder instead of a hard clip, then the display's gamma (2, near
// enough to the display's 2.2 and far cheaper on a software rasteriser).
vec3 Display(vec3 c) {
    vec3 over = max(c - 0.8, vec3(0.0));
    c = min(c, vec3(0.8)) + over / (vec3(1.0) + over / 0.2);
    return sqrt(c);
}
)";

// Ends with main still open: a pattern follows and may change base, metallic and roughness before
// the tail lights them. A glossiness of 0.2 gives roughness 0.8, which full metal lowers to 0.5.
// Full glossiness stops at 0.08, because at zero the tail's GGX term would divide zero by zero
// where the normal meets the half vector.
const char* const kMeshFragmentBody = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec3 vLocalPosition;
in vec2 vUv;
in vec3 vTint;
out vec4 fragColor;

float Pow5(float x) {
    float x2 = x * x;
    return x2 * x2 * x;
}

// 1 inside the band [a, b] of `x`, with edges a pixel wide.
float Band(float x, float a, float b) {
    float w = fwidth(x) * 0.75;
    return smoothstep(a - w, a + w, x) * (1.0 - smoothstep(b - w, b + w, x));
}

vec3 Environment(vec3 r, float roughness) {
    float blur = 0.08 + roughness * 0.6;
    vec3 sky = mix(HORIZON, SKY, smoothstep(0.0, 0.7, r.y));
    vec3 ground = mix(HORIZON * 0.55, GROUND, smoothstep(0.0, -0.4, r.y));
    vec3 env = mix(ground, sky, smoothstep(-blur, blur, r.y));
    // The studio's soft box, seen in reflections.
    float box = pow(max(dot(r, KEY_DIRECTION), 0.0), mix(250.0, 3.0, roughness));
    return env + KEY_COLOR * box * mix(1.6, 0.15, roughness);
}

void main() {
    vec3 base = uColor.rgb * vTint;
    float metallic = clamp(uMetallic, 0.0, 1.0);
    // Metals keep some polish even when rough, so that they show the room
    // in coloured reflections.
    float roughness = clamp(1.0 - uGlossiness, 0.08, 1.0);
    roughness = mix(roughness, min(roughness, 0.5), metallic);
)";

// After the pattern: the light.
const char* const kMeshFragmentTail = R"(
#ifndef LIT
    fragColor = vec4(sqrt(base), uColor.a);
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    float nv = max(dot(n, v), 1e-3);
    float a = roughness * roughness;
    vec3 f0 = mix(vec3(0.04), base, metallic);
    vec3 diffuse = base * (1.0 - metallic);
    float up = n.y * 0.5 + 0.5;
    float occlusion = 0.7 + 0.3 * up;

    // Diffuse from every light, and the key light's GGX highlight.
    vec3 color = diffuse * DiffuseLight(n);
    vec3 l = KEY_DIRECTION;
    vec3 h = normalize(l + v);
    float nl = max(dot(n, l), 0.0);
    float nh = max(dot(n, h), 0.0);
    float dd = nh * nh * (a * a - 1.0) + 1.0;
    float ggx = a * a / (PI * dd * dd);
    float k = a * 0.5;
    float vis = 0.25 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));
    vec3 f = f0 + (1.0 - f0) * Pow5(1.0 - max(dot(v, h), 0.0));
    color += ggx * vis * f * nl * PI * KEY_COLOR;

    // The sky and the table around, in reflections.
    vec3 fenv = f0 + (max(vec3(1.0 - roughness), f0) - f0) * Pow5(1.0 - nv);
    color += Environment(reflect(-v, n), roughness) * fenv * occlusion;

    // Polish catches a window of light seen over the viewer's shoulder:
    // a glossy head shows a bright spot from wherever it is looked at.
    float polish = clamp(uGlossiness, 0.0, 1.0);
    vec3 window = normalize(v + vec3(-0.35, 0.55, 0.0));
    float spot = pow(max(dot(n, window), 0.0), mix(30.0, 260.0, polish));
    color += vec3(1.0, 0.97, 0.92) * spot * polish * mix(1.4, 2.2, metallic);

    // A warm rim where the surface turns away, brightest on top.
    float edgeOn = 1.0 - nv;
    float rim = edgeOn * edgeOn * edgeOn * smoothstep(-0.2, 0.6, n.y);
    color += RIM_COLOR * rim * mix(vec3(1.0), base, metallic) * (1.0 - 0.5 * roughness);

    fragColor = vec4(Display(color), uColor.a);
#endif
}
)";

// The lights, with the key light's direction as the renderer has it.
std::string Lights() {
    // The direction is written into the source as a constant, so shaders already compiled keep the
    // old one if it changes. The GLSL uses it without normalising, so it must have unit length for
    // the wrapped diffuse and the highlight to come out right.
    const glm::vec3 k = kKeyLightDirection;
    // KEY_DIRECTION has to stand before kLights, whose DiffuseLight reads it.
    return "const vec3 KEY_DIRECTION = vec3(" + std::to_string(k.x) + ", " + std::to_string(k.y) +
           ", " + std::to_string(k.z) + ");\n" + kLights;
}

} // namespace

// The macros uModel and uNormalMatrix expand to code that reads a local called base, so main must
// declare it under that name before using them. Instance 2 starts at vector 20: 20 to 23 hold the
// model matrix, 24 to 26 the normal matrix, 27 the colour, 28 the material and 29 the pattern.
// MESHES must agree with kMeshesPerDraw, or a full draw would index past the array. Squaring the
// vertex colour makes it linear, 0.5 becoming 0.25, which the square root at the end of the
// fragment shader undoes.
const std::string kMeshVertex = std::string(kHeader) + kFrameBlock + kMeshObjects + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aColor;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec3 vLocalPosition;
out vec2 vUv;
out vec3 vTint;
flat out vec4 vColor;    // linear
flat out vec4 vMaterial; // metallic, glossiness
flat out vec4 vPattern;  // the pattern's rounded rectangle
void main() {
    int base = 10 * gl_InstanceID;
    vColor = uObjects[base + 7];
    vMaterial = uObjects[base + 8];
    vPattern = uObjects[base + 9];
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vLocalPosition = aPosition;
    vUv = aUv;
    vTint = aColor * aColor;
    gl_Position = uViewProjection * world;
}
)";

// The pattern's text lands directly in main, so a variable it declares outside braces must not
// share a name with those the tail declares when lit, such as n, v, a or up. An empty pattern
// leaves the material as it is. Unlit, only changes to base show, since the tail then reads
// neither metallic nor roughness.
std::string MeshFragment(bool lit, const std::string& pattern) {
    // The std::string around the define makes this a string concatenation; two char pointers
    // cannot be added.
    return kHeader + std::string(lit ? "#define LIT 1\n" : "") + kFrameBlock + kMeshMaterial +
           Lights() + kMeshFragmentBody + pattern + kMeshFragmentTail;
}

// The body brings its own inputs, outputs and main. The lights use no derivatives or other
// fragment-only features, so the same preamble compiles for a vertex shader too.
std::string SceneShader(const std::string& body) {
    return kHeader + std::string(kFrameBlock) + Lights() + body;
}

// Corners are taken as clip space positions, so a quad from -1 to 1 fills the viewport whatever
// the camera.
const char* const kCopyVertex = R"(#version 330 core
precision highp float;
layout(location = 0) in vec2 aCorner;
void main() {
    gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

// gl_FragCoord counts from the framebuffer's corner, not the viewport's, hence the subtraction:
// with an origin of (100, 40), the pixel centred at (100.5, 40.5) truncates to (100, 40) and reads
// texel (0, 0). The picture must cover the area drawn, as texelFetch outside it is undefined.
const char* const kCopyFragment = R"(#version 330 core
precision highp float;
uniform sampler2D uPicture;
uniform ivec2 uOrigin; // the viewport's lower left corner, in pixels
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy) - uOrigin, 0);
}
)";

// One instance a blob, each four vectors of `uBlobs`: its centre and
// radius, its half extent along the table's x and the quad's half width, its
// half extent along z and half length, and its strength.
const std::string kBlobVertex = std::string(kHeader) + kFrameBlock + R"(#define BLOBS 32
layout(location = 0) in vec2 aCorner;
uniform vec4 uBlobs[4 * BLOBS];
out vec2 vCorner;
out vec3 vWorld;
flat out vec4 vShape; // half size of the quad, the radius, the strength
void main() {
    int i = 4 * gl_InstanceID;
    vec4 centre = uBlobs[i];
    vec4 alongX = uBlobs[i + 1];
    vec4 alongZ = uBlobs[i + 2];
    vCorner = aCorner;
    vShape = vec4(alongX.w, alongZ.w, centre.w, uBlobs[i + 3].x);
    vec3 world = centre.xyz + alongX.xyz * aCorner.x + alongZ.xyz * aCorner.y;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// First cuts the shadow to the table's rounded rectangle, then shades a capsule lying along the
// quad's y. For a quad of half size (0.2, 0.5) and radius 0.2, the middle segment reaches 0.3 each
// way; a point 0.4 along the axis is 0.1 past it, so d is 0.5 and the shade is still full. A quad
// no longer than wide has no segment and gives a round blob. The radius must not be zero, since d
// divides by it.
const std::string kBlobFragment = std::string(kHeader) + kFrameBlock + R"(in vec2 vCorner;
in vec3 vWorld;
flat in vec4 vShape;
uniform vec3 uTableCentre;
uniform vec3 uTableShape; // half size and corner radius: shadows stay on the table
out vec4 fragColor;
void main() {
    vec2 q = abs(vWorld.xz - uTableCentre.xz) - uTableShape.xy + uTableShape.z;
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uTableShape.z;
    if (outside > 0.0) discard;
    vec2 halfSize = vShape.xy; // of the quad, in metres
    vec2 p = vCorner * halfSize;
    float segment = max(halfSize.y - halfSize.x, 0.0);
    float d = length(vec2(p.x, max(abs(p.y) - segment, 0.0))) / vShape.z;
    float shade = vShape.w * (1.0 - smoothstep(0.62, 1.0, d));
    fragColor = vec4(0.08, 0.04, 0.03, shade);
}
)";

// Both sprite stages declare uSprite, and must do so alike to link as one uniform. This stage
// reads the xyz of the first three vectors; the fragment shader takes the picture number from the
// first one's w and the colour from the fourth.
const std::string kSpriteVertex =
    std::string(kHeader) + kFrameBlock + R"(layout(location = 0) in vec2 aCorner;
uniform vec4 uSprite[4]; // see SpritePainter::DrawSprite
#define uCentre uSprite[0].xyz
#define uAxisX uSprite[1].xyz // half extents
#define uAxisY uSprite[2].xyz
out vec2 vCorner;
void main() {
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(uCentre + uAxisX * aCorner.x + uAxisY * aCorner.y, 1.0);
}
)";

namespace {

// Leaves main open with p, from -1 to 1 across the quad, and color still unset, so each style must
// assign color. Hash and Edge are there for styles to call.
const char* const kSpriteFragmentHead = R"(in vec2 vCorner;
uniform vec4 uSprite[4];
#define uColor uSprite[3]
#define uPicture int(uSprite[0].w) // 0 a soft rounded card, else a style of the game's
out vec4 fragColor;

float Hash(float n) { return fract(sin(n * 12.9898) * 43758.5453); }

float Edge(float x, float edge) {
    float w = fwidth(x);
    return 1.0 - smoothstep(edge - w, edge + w, x);
}

void main() {
    vec2 p = vCorner;
    vec4 color;
)";

// After the styles: the card.
const char* const kSpriteFragmentTail = R"({
        vec2 q = abs(p) - 0.7;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.3;
        color = vec4(1.0, 1.0, 1.0, Edge(d, 0.0));
    }
    fragColor = color * uColor;
}
)";

} // namespace

// A style's place in the list is its picture number less one, so reordering the list changes what
// existing numbers draw. A number without a style falls through to the card.
std::string SpriteFragment(const std::vector<std::string>& styles) {
    std::string source = std::string(kHeader) + kFrameBlock + kSpriteFragmentHead;
    // Each round ends in a dangling else, which the next if or the tail's block completes: two
    // styles give if 1, else if 2, else the card. With no styles the card's block simply stands
    // alone.
    for (std::size_t i = 0; i < styles.size(); ++i)
        source +=
            "    if (uPicture == " + std::to_string(i + 1) + ") {\n" + styles[i] + "    } else ";
    return source + kSpriteFragmentTail;
}

// Without a streak the quad faces the camera, size being its half width. With size 0.02 and half
// length 0.05 it reaches 0.07 each way along the flight. Flight almost straight along the view
// leaves side near zero, which cannot be normalised, so the particle stays a dot. The sign flip
// keeps the quad's top at the leading end.
const std::string kParticleVertex =
    std::string(kHeader) + kFrameBlock + R"(layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize; // per particle
layout(location = 2) in vec4 aColor;        // per particle
layout(location = 3) in vec4 aStreak;       // per particle: direction, half length
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    float size = aPositionSize.w;
    vec3 across = uCameraRight;
    vec3 along = uCameraUp;
    float extent = size;
    if (aStreak.w > 0.0) {
        // A streak along the flight, as wide as the drop, seen from the side.
        vec3 forward = normalize(cross(uCameraRight, uCameraUp));
        vec3 side = cross(aStreak.xyz, forward);
        if (dot(side, side) > 1e-6) {
            across = normalize(side);
            along = normalize(cross(forward, across));
            if (dot(along, aStreak.xyz) < 0.0)
                along = -along;
            extent = size + aStreak.w;
        }
    }
    vec3 world = aPositionSize.xyz + across * aCorner.x * size + along * aCorner.y * extent;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Alpha is full up to r of 0.45 and gone at 1, so the quad's corners never show. Distances are
// measured in corner units, so a streak's longer quad stretches the dot into an ellipse. At the
// centre of the bright spot, a channel of 0.2 rises to 0.56.
const std::string kParticleFragment = std::string(kHeader) + kFrameBlock + R"(in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    // A round soft dot with a bright spot, like a drop catching the light.
    float r = length(vCorner);
    float alpha = 1.0 - smoothstep(0.45, 1.0, r);
    float shine = 1.0 - smoothstep(0.0, 0.45, length(vCorner - vec2(-0.3, 0.3)));
    vec3 color = mix(vColor.rgb, vec3(1.0), shine * 0.45);
    fragColor = vec4(color, vColor.a * alpha);
}
)";

} // namespace bopple::shaders
