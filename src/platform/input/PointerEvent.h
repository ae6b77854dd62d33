#pragma once
// Pointer events in canvas units, and the queue the window (mouse, touch) and
// the script runner fill between frames. At the start of a frame the UI event
// system takes them all and delivers them in order.
#include <glm/glm.hpp>
#include <vector>

namespace bopple {

// The window's fingers take pointer ids below this one; the game's own
// presses (keys, gamepads) take ids from here up.
inline constexpr int kFingerPointerLimit = 1000;

struct PointerEvent {
    enum class Kind { Down, Up, Move, Cancel };
    Kind kind = Kind::Down;
    // Each finger (and the mouse) is its own pointer.
    int pointerId = 0;
    // Canvas units from the canvas centre, +y up.
    glm::vec2 canvasPosition{0.0f};
};

class PointerQueue {
public:
    void Push(const PointerEvent& event) { events_.push_back(event); }
    void PushDown(int pointerId, glm::vec2 canvasPosition) {
        Push({PointerEvent::Kind::Down, pointerId, canvasPosition});
    }
    void PushUp(int pointerId, glm::vec2 canvasPosition) {
        Push({PointerEvent::Kind::Up, pointerId, canvasPosition});
    }
    void PushMove(int pointerId, glm::vec2 canvasPosition) {
        Push({PointerEvent::Kind::Move, pointerId, canvasPosition});
    }
    void PushCancel(int pointerId) { Push({PointerEvent::Kind::Cancel, pointerId, {}}); }

    // The queued events, oldest first; the queue is empty afterwards.
    std::vector<PointerEvent> TakeAll();

    bool Empty() const { return events_.empty(); }
    std::size_t Size() const { return events_.size(); }

private:
    std::vector<PointerEvent> events_;
};

// A rectangle of the window in pixels: top-left corner, size, y down.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The largest rectangle of the design's shape that fits the window, centred:
// bars left and right on a wide window, above and below on a tall one.
PixelRect LetterboxViewport(float windowWidth, float windowHeight, glm::vec2 designSize);

// Window pixels (y down) to canvas units (from the centre, y up). The canvas
// design fits the viewport: scaled by the smaller of the two ratios and
// centred, so with a letterboxed viewport it fills it exactly. A position
// outside the canvas converts all the same (it simply hits nothing); with an
// empty viewport every position lands far off the canvas.
glm::vec2 WindowToCanvas(glm::vec2 windowPixel, const PixelRect& viewport, glm::vec2 designSize);

// The inverse: canvas units to window pixels.
glm::vec2 CanvasToWindow(glm::vec2 canvasPosition, const PixelRect& viewport, glm::vec2 designSize);

} // namespace bopple
