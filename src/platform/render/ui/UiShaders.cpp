/*
 * Holds the GLSL for the canvas's quads and turns it into linked GL programs. One vertex body
 * places a quad; one fragment body works out shapes from signed distances, the other samples a
 * glyph texture. All of them read their values from the single uniform array uDraw through macros,
 * so BuildUiProgram puts kUiDrawValues in front of both bodies, and the code that fills the array
 * must keep to the slots named here. It then tries the binary cache, if given, and otherwise
 * compiles and links, handing back 0 and a message on failure. A GL context must be current.
 */
#include "platform/render/ui/UiShaders.h"

#include "platform/render/Gl.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/ShaderVersion.h"

#include <vector>

namespace bopple {

// A draw's values, set in one call (see UiRenderer.cpp): the quad's place
// in the first five vectors, what the fragment shader draws in the rest.
const char* const kUiDrawValues = R"(
uniform vec4 uDraw[11];
#define uClipFromLocal mat4(uDraw[0], uDraw[1], uDraw[2], uDraw[3])
#define uQuadSize uDraw[4].xy
#define uQuadOffset uDraw[4].zw
)";

// The corners are expected at plus and minus 0.5, with local y pointing up. The quad has its own
// size and offset, apart from the shape's, because a shadow or lip below the shape shows only
// where the quad covers it. With size 100 by 40 and offset (0, -5), corner (0.5, 0.5) lands at
// (50, 15) and the opposite one at (-50, -25).
const char* const kUiQuadVertexShader = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vLocal;
out vec2 vUv;
void main() {
    vLocal = aCorner * uQuadSize + uQuadOffset;
    vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    gl_Position = uClipFromLocal * vec4(vLocal, 0.0, 1.0);
}
)";

const char* const kUiShapeFragmentShader = R"(
// What this variant draws, defined before this body (the whole set draws
// everything; a software rasteriser runs every part a shader has on every
// pixel, whether it is wanted there or not):
// ANY_SHAPE    circles and the star, besides (rounded) rectangles;
// HAS_SHADOW   the soft shadow;  HAS_LIP  the button's lip;
// HAS_RIM      the lit rim;      HAS_FILL partial fill amounts.
in vec2 vLocal;
out vec4 fragColor;
#define uColor uDraw[5]                  // straight alpha
#define uSize uDraw[6].xy                // the shape, centred on the local origin
#define uShape int(uDraw[6].z)           // 0 rectangle, 1 rounded rectangle, 2 circle, 3 star
#define uRadius uDraw[6].w               // corner radius of the rounded rectangle
#define uFillMethod int(uDraw[7].x)      // 0 from the left, 1 from the bottom, 2 clockwise from the top
#define uFillAmount uDraw[7].y
// Under the shape, in one pass: a lip uLip units below it, and a soft
// shadow uShadowDrop units below it.
#define uLip uDraw[7].z
#define uLipColor uDraw[8]               // straight alpha
#define uShadowDrop uDraw[7].w
#define uShadowBlur uDraw[9].x
#define uShadowAlpha uDraw[9].y
// A lighter rim this many units deep along the shape's top edge (0: none).
#define uRim uDraw[9].z

float BoxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// A five-pointed star of outer radius r, its points as sharp as rf is small.
float StarDistance(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

float ShapeDistance(vec2 p) {
    vec2 halfSize = 0.5 * uSize;
#ifdef ANY_SHAPE
    if (uShape == 2)
        return length(p) - min(halfSize.x, halfSize.y);
    if (uShape == 3) {
        float r = min(halfSize.x, halfSize.y);
        float rounding = 0.12 * r;
        // The star's weight sits low in its box: lift it to look centred.
        return StarDistance(p + vec2(0.0, 0.06 * r), r - rounding, 0.52) - rounding;
    }
#endif
    return BoxDistance(p, halfSize, uShape == 1 ? uRadius : 0.0);
}

// Premultiplied `top` over `below`.
vec4 Over(vec4 top, vec4 below) {
    return top + below * (1.0 - top.a);
}

void main() {
    // Local units per pixel, taken before any branch: a pixel-wide edge.
    vec2 perPixel = fwidth(vLocal);
    float aa = max(length(perPixel) * 0.7071, 1e-4);
    vec4 result = vec4(0.0);

#ifdef HAS_SHADOW
    if (uShadowAlpha > 0.0) {
        float d = ShapeDistance(vLocal + vec2(0.0, uShadowDrop));
        float c = clamp(0.5 - d / (2.0 * uShadowBlur), 0.0, 1.0);
        result = vec4(0.0, 0.0, 0.0, uShadowAlpha * c * c * (3.0 - 2.0 * c));
    }
#endif
#ifdef HAS_LIP
    if (uLip > 0.0) {
        float a = uLipColor.a * clamp(0.5 - ShapeDistance(vLocal + vec2(0.0, uLip)) / aa, 0.0, 1.0);
        result = Over(vec4(uLipColor.rgb * a, a), result);
    }
#endif

    float coverage = clamp(0.5 - ShapeDistance(vLocal) / aa, 0.0, 1.0);
#ifdef HAS_FILL
    if (uFillAmount < 1.0) {
        if (uFillMethod == 2) {
            float turn = atan(vLocal.x, vLocal.y) / 6.28318530718;
            if (turn < 0.0)
                turn += 1.0;
            coverage *= step(turn, uFillAmount);
        } else {
            vec2 halfSize = 0.5 * uSize;
            float along = uFillMethod == 0 ? vLocal.x + halfSize.x : vLocal.y + halfSize.y;
            float span = uFillMethod == 0 ? uSize.x : uSize.y;
            float pixel = uFillMethod == 0 ? perPixel.x : perPixel.y;
            coverage *= clamp((uFillAmount * span - along) / max(pixel, 1e-4) + 0.5, 0.0, 1.0);
        }
    }
#endif
    vec3 rgb = uColor.rgb;
#ifdef HAS_RIM
    if (uRim > 0.0) {
        // Inside the face but not inside the face moved down by the rim: lit.
        float lit = clamp(0.5 + ShapeDistance(vLocal + vec2(0.0, uRim)) / aa, 0.0, 1.0);
        rgb = mix(rgb, vec3(1.0), 0.3 * lit);
    }
#endif
    float alpha = uColor.a * coverage;
    fragColor = Over(vec4(rgb * alpha, alpha), result);
}
)";

// These lines belong at the start of the fragment body, since the preprocessor must meet them
// before the #ifdefs. A variant that leaves one out ignores the matching values without an error:
// lacking ANY_SHAPE, a circle comes out as a sharp-cornered rectangle.
const char* const kUiShapeEverything =
    "#define ANY_SHAPE 1\n#define HAS_SHADOW 1\n#define HAS_LIP 1\n#define HAS_RIM 1\n"
    "#define HAS_FILL 1\n";

// The texture's red channel covers the letters and its green channel the outline. The ring gets
// only what the fill leaves, so their sum stays within 1: fill 0.75 with full green gives a ring
// of 0.25. The step mask keeps the texture's edge from being repeated or smeared over the rest of
// the quad. The shadow samples the same picture at a shifted centre, with its outline always on.
// Its test depends on a uniform alone, so the derivatives that choose the mipmap stay defined
// inside the branch.
const char* const kUiTextFragmentShader = R"(
in vec2 vUv;
out vec4 fragColor;
in vec2 vLocal;
uniform sampler2D uGlyphs;
#define uColor uDraw[5]          // straight alpha
#define uInk uDraw[6].xyz        // the outline's colour
#define uOutline uDraw[6].w      // 1 to draw the outline ring, 0 not
#define uSoften uDraw[7].x       // a mipmap bias: above 0 blurs
#define uShadowSoften uDraw[7].y
#define uShadowDrop uDraw[7].zw  // where the drop shadow lies from the text
#define uTextOffset uDraw[8].xy  // the text's picture: its centre and size
#define uTextSize uDraw[8].zw
#define uShadowColor uDraw[9]    // straight alpha; its alpha 0: no shadow
#define uShadowInk uDraw[10].xyz

// The picture's glyphs centred at `centre`, premultiplied; nothing outside it.
vec4 Glyphs(vec2 centre, vec4 color, vec3 ink, float outline, float soften) {
    vec2 p = (vLocal - centre) / uTextSize;
    vec2 uv = vec2(p.x + 0.5, 0.5 - p.y);
    vec2 cover = texture(uGlyphs, uv, soften).rg;
    float inside = step(abs(p.x), 0.5) * step(abs(p.y), 0.5);
    float fill = cover.r * inside;
    float ring = cover.g * inside * outline * (1.0 - fill);
    vec3 rgb = color.rgb * fill + ink * ring;
    return vec4(rgb, fill + ring) * color.a;
}

void main() {
    // The text over its soft drop shadow, as if the shadow were drawn first.
    vec4 text = Glyphs(uTextOffset, uColor, uInk, uOutline, uSoften);
    vec4 shadow = uShadowColor.a > 0.0
                      ? Glyphs(uTextOffset + uShadowDrop, uShadowColor, uShadowInk, 1.0, uShadowSoften)
                      : vec4(0.0);
    fragColor = text + shadow * (1.0 - text.a);
}
)";

namespace {

// GL has separate queries for programs and shaders, and `program` picks the pair that fits the
// object.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and is 0 when there is no log. Keeping at least
    // one zero byte makes the buffer a valid, empty C string then.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    std::string text(log.data());
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// On success the caller owns the shader and `error` is left as it was. On failure nothing is left
// to delete.
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log goes away with the shader, so it is read first.
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Returns a program the caller owns, or 0 with `error` set. `name` serves only the messages, and
// `programs` may be null.
unsigned int BuildUiProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                            std::string& error, const ProgramBinaryCache* programs) {
    // Both stages get the same declaration of uDraw, as linking demands of a uniform they share.
    const std::string vertexText = WithShaderVersion(std::string(kUiDrawValues) + vertexBody);
    const std::string fragmentText = WithShaderVersion(std::string(kUiDrawValues) + fragmentBody);
    if (programs && programs->Keeps()) {
        const GLuint kept = glCreateProgram();
        if (programs->Load(kept, vertexText, fragmentText))
            return kept;
        // A program the cache could not fill is dropped, and the build from source starts with a
        // new one.
        glDeleteProgram(kept);
    }
    std::string why;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexText, why);
    if (!vertex) {
        error = std::string("shader '") + name + "' (vertex) does not compile: " + why;
        return 0;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentText, why);
    if (!fragment) {
        // The vertex shader has already compiled here and would leak on this early return.
        glDeleteShader(vertex);
        error = std::string("shader '") + name + "' (fragment) does not compile: " + why;
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // This has to come before the link, because GL applies the retrievable hint when a program is
    // linked.
    if (programs)
        programs->MarkRetrievable(program);
    glLinkProgram(program);
    // Attached shaders are only flagged here and go when the program does, so both the failed and
    // the successful link need no further cleanup of them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string("shader '") + name + "' does not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return 0;
    }
    // Only a program that linked gets here. It is saved under the same two texts that Load is
    // given above, so both must stay in step.
    if (programs)
        programs->Save(program, vertexText, fragmentText);
    return program;
}

} // namespace bopple
