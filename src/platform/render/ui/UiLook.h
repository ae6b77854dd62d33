#pragma once
// The UI's look: the numbers behind pressed and greyed buttons, shadows,
// corners and the outline ink, and the small sums that place texts on the
// pixel grid and pick the pixel sizes they are rasterised at.
#include "platform/render/Viewport.h"

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace bopple {

// A button's face stands on a darker lip this many canvas units deep; pressed,
// it sinks onto the lip and darkens.
inline constexpr float kLipDepth = 10.0f;
inline constexpr float kLipShade = 0.68f;
inline constexpr float kPressDrop = kLipDepth;
// A button that is up catches the light along its top edge.
inline constexpr float kRimDepth = 5.0f;
inline constexpr float kPressDarken = 0.85f;
// The soft shadow under raised rounded panels and buttons.
inline constexpr float kShadowOffset = 12.0f;
inline constexpr float kShadowBlur = 12.0f;
inline constexpr float kShadowAlpha = 0.30f;
// A rounded rectangle's corner radius, as a share of its short side, and at
// most this many canvas units (a large popup stays a panel, not a blob).
inline constexpr float kCornerShare = 0.18f;
inline constexpr float kMaxCornerRadius = 72.0f;
// The dark ink of text outlines.
inline constexpr glm::vec3 kInk{0.14f, 0.10f, 0.18f};
// Outlined texts this large (canvas units) sit on a drop shadow this far
// below them (a share of their size).
inline constexpr float kTextShadowMinSize = 100.0f;
inline constexpr float kTextShadowDrop = 0.06f;
inline constexpr glm::vec3 kTextShadow{0.05f, 0.03f, 0.08f};
inline constexpr float kTextShadowAlpha = 0.5f;
// The shadow is read from a smaller mipmap: blurred for nothing.
inline constexpr float kTextShadowSoften = 2.0f;
// The picture name of the renderer's own star shape.
inline constexpr std::string_view kStarPicture = "star";
// Texts are never rasterised larger than this many pixels to the em.
inline constexpr int kMaxTextPixels = 400;

// What a button hands down to everything on it: pressed darkens, not
// interactable greys out.
struct Tint {
    float brightness = 1.0f;
    float grey = 0.0f;
    glm::vec4 Apply(glm::vec4 color) const;
};

// Rounds the scale a text is seen at to the steps it is rasterised at, so that
// a text that grows or shrinks in an animation is not rasterised every frame:
// quarters above 1, halvings below (the texture's mipmaps cover between).
float TextScaleStep(float scale);
// The step a text is rasterised at while its scale is changing (a caption
// zooming in): never below its full size, which its mipmaps scale down, so
// that a zoom from nothing rasterises it once instead of at every halving.
float ZoomingTextStep(float scale);
// The step a zooming text grows into once it outgrows the one it has: the
// next power of two, so that growing threefold is two rasters, not nine.
float GrownTextStep(float needed);

// The pixel size a world text is rasterised at for `seen` pixels to the em on
// screen: rounded to steps of about 6 %, so that a shaking camera does not
// make it rasterise again every frame.
int WorldTextPixels(float seen);

// How many pixels `length` local units along the local y axis at the origin
// cover on screen; nothing when the origin is behind the viewer.
std::optional<float> ProjectedPixels(const glm::mat4& clipFromLocal, float length,
                                     const Viewport& viewport);

// The shift in local units that puts the top left corner of a quad of
// `quadSize` at `quadOffset` onto whole pixels, for a part that lies flat in
// the canvas (with texels the size of pixels this keeps text sharp).
glm::vec2 PixelSnap(const glm::mat4& clipFromLocal, glm::vec2 quadOffset, glm::vec2 quadSize,
                    const Viewport& viewport);

} // namespace bopple
