#pragma once
// Soft dark blobs on the table under what stands above it: round under
// round things, long under long ones. Seen from above, a blob lies where
// the camera sees the object against the table (a cartoon drop shadow), so
// that what floats above it reads as standing on it; from the side it falls
// straight down. Either way it leans a little away from the key light, and
// the higher the object, the wider and fainter its blob.
#include "platform/render/GlProgram.h"
#include "platform/render/RenderFrame.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace bopple {

class ProgramBinaryCache;

class UnitQuad;

// Where and how one blob is drawn on the table's plane.
struct Blob {
    glm::vec3 centre{0.0f};
    glm::vec3 alongX{1.0f, 0.0f, 0.0f}; // unit directions on the table
    glm::vec3 alongZ{0.0f, 0.0f, 1.0f};
    float radius = 0.0f;     // of the round ends, in metres
    float halfLength = 0.0f; // along `alongZ`, at least `radius`
    float strength = 0.0f;   // darkness at the middle, 0 to 1
};

// The blob that `caster` throws on a table whose top is at height
// `tableTop`; false when it throws none (no footprint, no shadow, under the
// table).
bool BlobOf(const DrawItem& caster, float tableTop, const FrameView& view, Blob& blob);
// The quad a blob is drawn on: its centre, just above the table, and its
// half extents along the table.
struct BlobQuad {
    glm::vec3 centre{0.0f};
    glm::vec3 halfX{0.0f}, halfZ{0.0f};
    glm::vec2 halfSize{0.0f}; // the lengths of halfX and halfZ
};
BlobQuad QuadOf(const Blob& blob);

class BlobShadows {
public:
    bool Ready(std::string& error, const ProgramBinaryCache* programs = nullptr);
    // Draws the blobs of every caster in `casters` on `table` (a backdrop
    // with a top shape), many a draw; the view is the frame block's.
    void Draw(const DrawItem& table, std::initializer_list<const std::vector<DrawItem>*> casters,
              const FrameView& view, const UnitQuad& quad);

private:
    GlProgram program_;
    GLint blobs_ = -1, tableCentre_ = -1, tableShape_ = -1;
    std::vector<glm::vec4> values_; // four a blob, as the shader's "uBlobs" holds them
};

} // namespace bopple
