#include "platform/render/ui/UiRenderer.h"

#include "platform/render/text/TextRenderer.h"
#include "platform/render/ui/CanvasProjection.h"
#include "platform/render/ui/UiLook.h"
#include "platform/render/ui/UiShaders.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include "platform/log/Log.h"
#include "platform/render/Gl.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace bopple {

namespace {

// Alphas below this draw nothing worth a draw call.
constexpr float kInvisible = 0.002f;
// Only panels at least this opaque cast a shadow: one under a see-through
// backdrop would show through it.
constexpr float kSolidPanel = 0.9f;

// The shape shader's variants, each with only the parts its images use: on
// a software rasteriser a pixel pays for every part a shader has. A button
// keeps its variant while it is pressed, a meter while it fills.
enum ShapeVariant {
    kFlat,       // a (rounded) rectangle alone
    kFilled,     // the same, filled in part
    kPanel,      // with a soft shadow
    kButton,     // with a shadow, a lip and a lit rim
    kEverything, // circles, stars, and all of the above
    kShapeVariants
};

constexpr const char* kShapeDefines[kShapeVariants] = {
    "", "#define HAS_FILL 1\n", "#define HAS_SHADOW 1\n",
    "#define HAS_SHADOW 1\n#define HAS_LIP 1\n#define HAS_RIM 1\n", nullptr};
constexpr const char* kShapeNames[kShapeVariants] = {
    "ui shape (flat)", "ui shape (filled)", "ui shape (panel)", "ui shape (button)", "ui shape"};

// One image in one draw: the shape, and what stands under it.
struct ShapeDraw {
    glm::vec2 size{0.0f};
    int shape = 0;
    float radius = 0.0f;
    glm::vec4 color{1.0f};
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    // A lip this deep under the shape (0: none) in its colour.
    float lip = 0.0f;
    glm::vec4 lipColor{0.0f};
    // A soft shadow this far under the shape (alpha 0: none).
    float shadowDrop = 0.0f;
    float shadowAlpha = 0.0f;
    // A lighter rim along the top edge this many units deep (0: none).
    float rim = 0.0f;
    // The shader variant that has every part the shape needs.
    ShapeVariant variant = kEverything;
};

// What a part hands down to its children.
// A text's soft drop shadow: where it lies from the text, and its colour.
struct Shadow {
    glm::vec2 drop{0.0f};
    glm::vec4 color{0.0f};
};

struct Branch {
    glm::mat4 canvasFrom{1.0f};
    // The outermost part tilted out of the canvas plane and its centre: the
    // viewer of this branch stands in front of it.
    bool tilted = false;
    glm::vec2 pivot{0.0f};
    Tint tint;
    bool parentHasImage = false;
    std::optional<PixelRect> clip;
};

// The parts of a UI object that the renderer draws.
struct Parts {
    const UiRect* rect = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Button* button = nullptr;
    bool mask = false;
};

Parts PartsOf(const GameObject& object) {
    Parts parts;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = &object.ComponentAt(i);
        if (auto* rect = dynamic_cast<UiRect*>(c))
            parts.rect = rect;
        else if (auto* image = dynamic_cast<Image*>(c))
            parts.image = image;
        else if (auto* text = dynamic_cast<Text*>(c))
            parts.text = text;
        else if (auto* button = dynamic_cast<Button*>(c))
            parts.button = button;
        else if (dynamic_cast<RectMask*>(c))
            parts.mask = true;
    }
    return parts;
}

// How an image stands off what is behind it: a button's face on its lip
// with a shadow, a panel with a shadow, or flat (parts laid on another image).
enum class Raise { Flat, Panel, Button };

Raise RaiseOf(const Parts& parts, bool parentHasImage) {
    if (parts.button)
        return Raise::Button;
    if (!parentHasImage && parts.image && parts.image->color.w >= kSolidPanel)
        return Raise::Panel;
    return Raise::Flat;
}

int ShapeCode(const Image& image) {
    switch (image.shape) {
    case ImageShape::Rectangle: return 0;
    case ImageShape::RoundedRectangle: return 1;
    case ImageShape::Circle: return 2;
    case ImageShape::Picture: return image.picture == kStarPicture ? 3 : 1;
    }
    return 0;
}

} // namespace

struct UiRenderer::Impl {
    explicit Impl(Log& log) : log(log) {}

    Log& log;
    const ProgramBinaryCache* programs = nullptr; // kept binaries, if any
    TextRenderer text;
    // The fonts are found and opened when a text is first drawn, or when
    // asked (after the game's first picture, which has none).
    std::vector<std::string> fontFiles;
    bool fontsTried = false;
    bool OpenFonts();
    // Big texts are rasterised on a worker thread once the fonts are open.
    bool bigTextsAside = false;
    // The whole shape shader is built at start; the others when an image
    // first needs them (one that cannot be built leaves its images to the
    // whole one).
    GLuint shapePrograms[kShapeVariants] = {};
    GLint shapeValues[kShapeVariants] = {-1, -1, -1, -1, -1}; // each one's "uDraw"
    bool shapeTried[kShapeVariants] = {};
    GLuint textProgram = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLint glyphValues = -1;
    // The texture bound for the glyphs, while no text texture is made.
    GLuint boundTexture = 0;
    std::size_t madeAtBind = 0;

    // This frame.
    Viewport viewport;
    glm::vec2 design = Canvas::kDesignSize;
    float pixelsPerUnit = 1.0f;
    GLuint boundProgram = 0;
    std::optional<PixelRect> scissor;
    // The scale each canvas text was drawn at, the frame and the step it was
    // rasterised at: a text whose scale changed since the frame before is
    // zooming, and keeps the largest raster it has while that is enough.
    struct SeenScale {
        float scale = 0.0f;
        std::uint64_t frame = 0;
        float step = 0.0f;
    };
    std::unordered_map<const Text*, SeenScale> seenScales;
    std::uint64_t frame = 0;
    // The step to rasterise the text at, seen at `scale` this frame.
    float RasterStep(const Text& text, float scale);

    ~Impl() {
        if (vbo)
            glDeleteBuffers(1, &vbo);
        if (vao)
            glDeleteVertexArrays(1, &vao);
        for (GLuint program : shapePrograms)
            if (program)
                glDeleteProgram(program);
        if (textProgram)
            glDeleteProgram(textProgram);
    }

    bool Ready(std::string& error);
    bool ReadyShape(ShapeVariant variant, std::string& error);
    // The variant's program, built on first use, else the whole one.
    ShapeVariant Ready(ShapeVariant variant);
    void Use(GLuint program);
    void SetScissor(const std::optional<PixelRect>& clip);

    void DrawCanvas(const GameObject& canvas);
    void DrawChildren(const GameObject& parent, const Branch& branch);
    void DrawPart(const GameObject& object, const Branch& parentBranch);
    void DrawImage(const Image& image, glm::vec2 size, const Branch& branch, Raise raise,
                   float pressDrop);
    void DrawCanvasText(const Text& text, const UiRect* rect, const Branch& branch);
    void DrawWorldTexts(Scene& scene, const GameObject* canvas,
                        const glm::mat4& worldViewProjection);

    void DrawShape(const glm::mat4& clipFromLocal, const ShapeDraw& draw);
    // A text's picture, `quadSize` canvas units about `quadOffset`, with
    // its drop shadow when the shadow's alpha is above 0, in one draw.
    void DrawGlyphs(const glm::mat4& clipFromLocal, const TextTexture& texture, glm::vec2 quadSize,
                    glm::vec2 quadOffset, glm::vec4 color, bool outline, Shadow shadow = {});
};

bool UiRenderer::Impl::ReadyShape(ShapeVariant variant, std::string& error) {
    shapeTried[variant] = true;
    const std::string fragment =
        std::string(kShapeDefines[variant] ? kShapeDefines[variant] : kUiShapeEverything) +
        kUiShapeFragmentShader;
    const GLuint program = BuildUiProgram(kShapeNames[variant], kUiQuadVertexShader,
                                          fragment.c_str(), error, programs);
    if (!program)
        return false;
    shapePrograms[variant] = program;
    auto at = [program](const char* name) {
        return glGetUniformLocation(program, name);
    };
    shapeValues[variant] = at("uDraw");
    return true;
}

ShapeVariant UiRenderer::Impl::Ready(ShapeVariant variant) {
    if (!shapeTried[variant]) {
        std::string error;
        if (!ReadyShape(variant, error))
            log.Warn("UI renderer: " + error + "; its images are drawn by the whole shader");
    }
    return shapePrograms[variant] ? variant : kEverything;
}

bool UiRenderer::Impl::Ready(std::string& error) {
    if (!ReadyShape(kEverything, error))
        return false;
    textProgram =
        BuildUiProgram("ui text", kUiQuadVertexShader, kUiTextFragmentShader, error, programs);
    if (!textProgram)
        return false;

    auto at = [](GLuint program, const char* name) {
        return glGetUniformLocation(program, name);
    };
    glyphValues = at(textProgram, "uDraw");
    // The glyphs are always in texture unit 0.
    glUseProgram(textProgram);
    glUniform1i(at(textProgram, "uGlyphs"), 0);
    glUseProgram(0);

    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

void UiRenderer::Impl::Use(GLuint program) {
    if (boundProgram == program)
        return;
    glUseProgram(program);
    boundProgram = program;
}

void UiRenderer::Impl::SetScissor(const std::optional<PixelRect>& clip) {
    if (clip == scissor)
        return;
    if (clip) {
        if (!scissor)
            glEnable(GL_SCISSOR_TEST);
        glScissor(clip->x, clip->y, clip->width, clip->height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    scissor = clip;
}

void UiRenderer::Impl::DrawShape(const glm::mat4& clipFromLocal, const ShapeDraw& draw) {
    // The quad covers the shape with room for its antialiased edge, the lip
    // below it and the shadow's blur around it.
    const float edge = draw.shape == 0 ? 0.0f : 2.0f / pixelsPerUnit;
    const bool shadow = draw.shadowAlpha > 0.0f;
    const float blurReach = 2.0f * kShadowBlur;
    const glm::vec2 half = 0.5f * draw.size;
    const float side = half.x + std::max(edge, shadow ? blurReach : 0.0f);
    const float top = half.y + std::max(edge, shadow ? blurReach - draw.shadowDrop : 0.0f);
    const float bottom =
        half.y + std::max({edge, draw.lip, shadow ? draw.shadowDrop + blurReach : 0.0f});
    const glm::vec4 color = glm::clamp(draw.color, 0.0f, 1.0f);
    const glm::vec4 lipColor = glm::clamp(draw.lipColor, 0.0f, 1.0f);

    const ShapeVariant variant = Ready(draw.variant);
    Use(shapePrograms[variant]);
    // As the shaders' "uDraw" holds them (UiShaders.cpp).
    const glm::vec4 values[10] = {
        clipFromLocal[0],
        clipFromLocal[1],
        clipFromLocal[2],
        clipFromLocal[3],
        {2.0f * side, top + bottom, 0.0f, 0.5f * (top - bottom)},
        color,
        {draw.size.x, draw.size.y, static_cast<float>(draw.shape), draw.radius},
        {static_cast<float>(draw.fillMethod), std::clamp(draw.fillAmount, 0.0f, 1.0f), draw.lip,
         draw.shadowDrop},
        lipColor,
        {kShadowBlur, std::clamp(draw.shadowAlpha, 0.0f, 1.0f), draw.rim, 0.0f}};
    glUniform4fv(shapeValues[variant], 10, glm::value_ptr(values[0]));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiRenderer::Impl::DrawGlyphs(const glm::mat4& clipFromLocal, const TextTexture& texture,
                                  glm::vec2 quadSize, glm::vec2 quadOffset, glm::vec4 color,
                                  bool outline, Shadow shadow) {
    Use(textProgram);
    // A pulse may swing an alpha a step past 1 or 0.
    color = glm::clamp(color, 0.0f, 1.0f);
    shadow.color = glm::clamp(shadow.color, 0.0f, 1.0f);
    // The quad covers the text and its shadow.
    const bool shadowed = shadow.color.w > 0.0f;
    const glm::vec2 low =
        glm::min(-0.5f * quadSize, shadowed ? shadow.drop - 0.5f * quadSize : -0.5f * quadSize);
    const glm::vec2 high =
        glm::max(0.5f * quadSize, shadowed ? shadow.drop + 0.5f * quadSize : 0.5f * quadSize);
    const glm::vec2 size = high - low, centre = quadOffset + 0.5f * (low + high);
    const glm::vec4 values[11] = {clipFromLocal[0],
                                  clipFromLocal[1],
                                  clipFromLocal[2],
                                  clipFromLocal[3],
                                  {size.x, size.y, centre.x, centre.y},
                                  color,
                                  glm::vec4(kInk, outline ? 1.0f : 0.0f),
                                  {0.0f, kTextShadowSoften, shadow.drop.x, shadow.drop.y},
                                  {quadOffset.x, quadOffset.y, quadSize.x, quadSize.y},
                                  shadow.color,
                                  glm::vec4(kTextShadow, 0.0f)};
    glUniform4fv(glyphValues, 11, glm::value_ptr(values[0]));
    // Making a text texture binds it.
    if (boundTexture != texture.texture || madeAtBind != text.TexturesMade()) {
        glBindTexture(GL_TEXTURE_2D, boundTexture = texture.texture);
        madeAtBind = text.TexturesMade();
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiRenderer::Impl::DrawImage(const Image& image, glm::vec2 size, const Branch& branch,
                                 Raise raise, float pressDrop) {
    ShapeDraw draw;
    draw.color = branch.tint.Apply(image.color);
    if (draw.color.w <= kInvisible || image.fillAmount <= 0.0f || size.x <= 0.0f || size.y <= 0.0f)
        return;
    draw.size = size;
    draw.shape = ShapeCode(image);
    draw.radius = std::min(kCornerShare * std::min(size.x, size.y), kMaxCornerRadius);
    draw.fillMethod = image.fillMethod;
    draw.fillAmount = image.fillAmount;
    if (raise != Raise::Flat && draw.shape == 1 && image.fillAmount >= 1.0f) {
        // A button stands on a darker lip; the lip and the shadow stay where
        // they are while the button sinks onto them.
        if (raise == Raise::Button) {
            draw.lip = kLipDepth - pressDrop;
            draw.lipColor = {glm::vec3(draw.color) * kLipShade, draw.color.w};
            draw.rim = pressDrop > 0.0f ? 0.0f : kRimDepth;
        }
        draw.shadowDrop = draw.lip + kShadowOffset;
        draw.shadowAlpha = kShadowAlpha * draw.color.w;
    }
    if (draw.shape >= 2)
        draw.variant = kEverything;
    else if (raise != Raise::Flat && draw.shape == 1 && image.fillAmount >= 1.0f)
        draw.variant = raise == Raise::Button ? kButton : kPanel;
    else
        draw.variant = image.fillAmount < 1.0f ? kFilled : kFlat;
    DrawShape(ClipFromCanvas(design, branch.pivot) * branch.canvasFrom, draw);
}

float UiRenderer::Impl::RasterStep(const Text& text, float scale) {
    SeenScale& seen = seenScales[&text];
    const bool zooming = seen.frame + 1 == frame && std::abs(seen.scale - scale) > 1e-4f;
    float step = TextScaleStep(scale);
    if (zooming) {
        const float needed = ZoomingTextStep(scale);
        step = seen.step >= needed ? seen.step : GrownTextStep(needed);
    }
    seen = {scale, frame, step};
    return step;
}

void UiRenderer::Impl::DrawCanvasText(const Text& text, const UiRect* rect, const Branch& branch) {
    const glm::vec4 color = branch.tint.Apply(text.color);
    if (color.w <= kInvisible || text.GetText().empty() || text.fontSize <= 0.0f)
        return;
    const float scale = glm::length(glm::vec3(branch.canvasFrom[1]));
    if (scale <= 1e-4f)
        return;
    const float step = RasterStep(text, scale);
    const float exact = text.fontSize * pixelsPerUnit * step;
    const int pixels = std::clamp(static_cast<int>(std::lround(exact)), 1, kMaxTextPixels);
    const int outline = text.outline ? TextRenderer::OutlineFor(pixels) : 0;
    OpenFonts();
    const TextTexture* texture = this->text.Get(text.GetText(), pixels, outline);
    if (!texture)
        return;

    // One texel to a pixel when the text is seen at its step's scale. A
    // stand-in of another size (while the right one is made aside) is
    // stretched to the same size.
    const bool standIn = texture->pixelSize != pixels;
    const float unitsPerTexel = standIn ? text.fontSize / static_cast<float>(texture->pixelSize)
                                : pixels == static_cast<int>(std::lround(exact))
                                    ? 1.0f / (pixelsPerUnit * step)
                                    : text.fontSize / static_cast<float>(pixels);
    const glm::vec2 quad = glm::vec2(texture->width, texture->height) * unitsPerTexel;
    const float margin = static_cast<float>(texture->margin) * unitsPerTexel;
    const float rectWidth = rect ? rect->size.x : 0.0f;
    glm::vec2 offset(0.0f);
    if (text.align == TextAlign::Left)
        offset.x = -0.5f * rectWidth + 0.5f * quad.x - margin;
    else if (text.align == TextAlign::Right)
        offset.x = 0.5f * rectWidth - 0.5f * quad.x + margin;
    // Centred on the text's visual middle rather than its line box.
    offset.y = (texture->middle - 0.5f * static_cast<float>(texture->height)) * unitsPerTexel;

    const glm::mat4 clip = ClipFromCanvas(design, branch.pivot) * branch.canvasFrom;
    if (!branch.tilted && !standIn && std::abs(scale - step) < 1e-4f)
        offset += PixelSnap(clip, offset, quad, viewport);
    if (outline > 0 && text.fontSize >= kTextShadowMinSize && !branch.parentHasImage) {
        // Big outlined captions over the scene stand off it on a soft drop
        // shadow (the whole silhouette, fill and ring, in the shadow's
        // colour); a mark laid on an image stays flat on it.
        const Shadow shadow{{0.0f, -kTextShadowDrop * text.fontSize},
                            glm::vec4(kTextShadow, kTextShadowAlpha * color.w)};
        DrawGlyphs(clip, *texture, quad, offset, color, outline > 0, shadow);
        return;
    }
    DrawGlyphs(clip, *texture, quad, offset, color, outline > 0);
}

void UiRenderer::Impl::DrawPart(const GameObject& object, const Branch& parentBranch) {
    Branch branch = parentBranch;
    branch.canvasFrom = parentBranch.canvasFrom * object.Local().Matrix();
    if (!branch.tilted && TiltsOutOfPlane(object.LocalRotation())) {
        branch.tilted = true;
        branch.pivot = glm::vec2(branch.canvasFrom[3]);
    }
    const Parts parts = PartsOf(object);

    float pressDrop = 0.0f;
    if (parts.button) {
        if (!parts.button->interactable) {
            branch.tint.grey = 1.0f;
        } else if (parts.button->pressed) {
            pressDrop = kPressDrop;
            branch.canvasFrom =
                branch.canvasFrom * glm::translate(glm::mat4(1.0f), {0, -kPressDrop, 0});
            branch.tint.brightness *= kPressDarken;
        }
    }

    SetScissor(branch.clip);
    if (!IsEdgeOn(branch.canvasFrom)) {
        if (parts.image && parts.rect) {
            const Raise raise = RaiseOf(parts, parentBranch.parentHasImage);
            DrawImage(*parts.image, parts.rect->size, branch, raise, pressDrop);
        }
        if (parts.text)
            DrawCanvasText(*parts.text, parts.rect, branch);
    }

    if (parts.mask && parts.rect) {
        const glm::mat4 clip = ClipFromCanvas(design, branch.pivot) * branch.canvasFrom;
        const PixelRect bounds = PixelBounds(clip, parts.rect->size, viewport);
        branch.clip = branch.clip ? branch.clip->Intersect(bounds) : bounds;
    }
    branch.parentHasImage = parts.image != nullptr;
    DrawChildren(object, branch);
}

void UiRenderer::Impl::DrawChildren(const GameObject& parent, const Branch& branch) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        const GameObject& child = parent.Child(i);
        if (child.IsDestroyed() || !child.ActiveSelf())
            continue;
        DrawPart(child, branch);
    }
}

void UiRenderer::Impl::DrawCanvas(const GameObject& canvas) {
    Branch root;
    // The canvas's own parts are its frame, not things to draw.
    root.parentHasImage = false;
    DrawChildren(canvas, root);
    SetScissor(std::nullopt);
}

void UiRenderer::Impl::DrawWorldTexts(Scene& scene, const GameObject* canvas,
                                      const glm::mat4& worldViewProjection) {
    for (const Text* text : scene.FindComponents<Text>()) {
        const GameObject& object = text->Object();
        if (canvas && object.IsDescendantOf(*canvas))
            continue;
        if (text->color.w <= kInvisible || text->GetText().empty() || text->fontSize <= 0.0f)
            continue;
        const glm::mat4 clip = worldViewProjection * object.WorldMatrix();
        const std::optional<float> seen = ProjectedPixels(clip, text->fontSize, viewport);
        if (!seen)
            continue;
        const int pixels = WorldTextPixels(*seen);
        const int outline = text->outline ? TextRenderer::OutlineFor(pixels) : 0;
        OpenFonts();
        const TextTexture* texture = this->text.Get(text->GetText(), pixels, outline);
        if (!texture)
            continue;
        const float unitsPerTexel = text->fontSize / static_cast<float>(texture->pixelSize);
        const glm::vec2 quad = glm::vec2(texture->width, texture->height) * unitsPerTexel;
        const glm::vec2 offset(
            0.0f, (texture->middle - 0.5f * static_cast<float>(texture->height)) * unitsPerTexel);
        DrawGlyphs(clip, *texture, quad, offset, text->color, outline > 0);
    }
}

UiRenderer::UiRenderer(Services& services) : services_(services) {}
UiRenderer::~UiRenderer() = default;

namespace {

// Whether `object` or a part under it is an opaque rectangle over all of the
// design rect, in canvas units from its centre; `canvasFrom` is the
// object's parent's.
bool CoversDesign(const GameObject& object, const glm::mat4& parentFrom, glm::vec2 design) {
    const glm::mat4 canvasFrom = parentFrom * object.Local().Matrix();
    const Parts parts = PartsOf(object);
    if (parts.button)
        return false; // it may sink when pressed
    if (parts.image && parts.rect && parts.image->shape == ImageShape::Rectangle &&
        parts.image->fillAmount >= 1.0f && parts.image->color.w >= 1.0f) {
        // Upright and unturned: only a scale and a shift in the canvas plane.
        constexpr float kFlat = 1e-5f;
        const bool upright = std::abs(canvasFrom[0].y) < kFlat &&
                             std::abs(canvasFrom[0].z) < kFlat &&
                             std::abs(canvasFrom[1].x) < kFlat && std::abs(canvasFrom[1].z) < kFlat;
        const glm::vec2 half(std::abs(canvasFrom[0].x) * 0.5f * parts.rect->size.x,
                             std::abs(canvasFrom[1].y) * 0.5f * parts.rect->size.y);
        const glm::vec2 centre(canvasFrom[3]);
        if (upright && glm::all(glm::lessThanEqual(centre - half, -0.5f * design)) &&
            glm::all(glm::greaterThanEqual(centre + half, 0.5f * design)))
            return true;
    }
    if (parts.mask)
        return false; // what is under it is clipped to it
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.Child(i);
        if (!child.IsDestroyed() && child.ActiveSelf() && CoversDesign(child, canvasFrom, design))
            return true;
    }
    return false;
}

} // namespace

bool UiRenderer::CoversViewport(Scene& scene) const {
    const Canvas* canvas = scene.FindComponent<Canvas>();
    if (!impl_ || !canvas || !canvas->Object().ActiveInHierarchy())
        return false;
    const GameObject& root = canvas->Object();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const GameObject& child = root.Child(i);
        if (!child.IsDestroyed() && child.ActiveSelf() &&
            CoversDesign(child, glm::mat4(1.0f), canvas->designSize))
            return true;
    }
    return false;
}

std::size_t UiRenderer::TextTexturesMade() const {
    return impl_ ? impl_->text.TexturesMade() : 0;
}

bool UiRenderer::Impl::OpenFonts() {
    if (fontsTried)
        return false;
    fontsTried = true;
    std::string error, note;
    // Without a font the buttons, pads and pictures still show: a player can
    // start a match, only the words are missing.
    if (!text.Ready(error, &note, fontFiles))
        log.Warn("UI renderer: no font found, the texts are left out (" + error + ")");
    else if (!note.empty())
        log.Warn("UI renderer: " + note);
    // Nothing starts without a font, or on the web (one thread).
    if (bigTextsAside)
        text.RasteriseBigAside();
    return true;
}

void UiRenderer::RasteriseBigTextsAside() {
    if (!impl_)
        return;
    impl_->bigTextsAside = true;
    if (impl_->fontsTried)
        impl_->text.RasteriseBigAside();
}

bool UiRenderer::OpenFonts() {
    return impl_ && impl_->OpenFonts();
}

bool UiRenderer::Ready(const std::vector<std::string>& fontFiles,
                       const ProgramBinaryCache* programs) {
    if (impl_)
        return true;
    auto impl = std::make_unique<Impl>(services_.log);
    impl->programs = programs;
    impl->fontFiles = fontFiles;
    std::string error;
    if (!impl->Ready(error)) {
        services_.log.Warn("UI renderer: " + error);
        return false;
    }
    impl_ = std::move(impl);
    return true;
}

void UiRenderer::Draw(Scene& scene, const Viewport& viewport,
                      const glm::mat4& worldViewProjection) {
    if (!impl_ || viewport.width <= 0 || viewport.height <= 0)
        return;
    Impl& r = *impl_;
    const Canvas* canvas = scene.FindComponent<Canvas>();
    const GameObject* canvasObject = canvas ? &canvas->Object() : nullptr;

    r.viewport = viewport;
    r.design = canvas ? canvas->designSize : Canvas::kDesignSize;
    r.pixelsPerUnit = PixelsPerUnit(viewport, r.design);
    r.boundProgram = 0;
    r.scissor.reset();
    ++r.frame;

    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Premultiplied alpha throughout.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(r.vao);
    r.boundTexture = 0;

    r.DrawWorldTexts(scene, canvasObject, worldViewProjection);
    if (canvasObject)
        r.DrawCanvas(*canvasObject);

    glBindVertexArray(0);
    glUseProgram(0);
    r.boundProgram = 0;
    // Texts not drawn this frame are forgotten.
    std::erase_if(r.seenScales, [&](const auto& entry) { return entry.second.frame != r.frame; });
}

} // namespace bopple
