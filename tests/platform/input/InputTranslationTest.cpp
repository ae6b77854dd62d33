// The window's events as the game's input: the mouse and fingers as pointers
// through the letterboxed viewport, keys and gamepad buttons as actions.
#include "platform/input/SdlInput.h"
#include "platform/ui/Canvas.h"
#include "platform/window/WindowViewport.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

using Kind = InputAction::Kind;

// The helpers here fill in zeroed SDL events by hand, so the tests need no window or device. Each
// test passes such events to SdlInput::Translate, which puts pointer events in the queue and
// actions in the list, then checks both. Pointer tests set the view first, because positions are
// mapped through it; key tests do without. Mouse positions are in window units, and a zero `which`
// stands for a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The touch
// device is the same for all, so only the finger id tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sends further key-down events with `repeat` set while a key is held.
SDL_Event Key(SDL_Scancode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// A 1000 x 960 window: the 540 x 960 picture between two 230-pixel bars; on
// a high-density display its drawable has twice the pixels.
void ViewWideWindow(SdlInput& input, int density = 1) {
    // At density 2 this is 2000 x 1920, and the camera rectangle's 0.23 and 0.54 become 460 and
    // 1080 drawable pixels.
    const glm::ivec2 drawable(1000 * density, 960 * density);
    const Viewport viewport = ViewportFromCameraRect({0.23f, 0.0f, 0.54f, 1.0f}, drawable);
    // The window size stays 1000 x 960 at either density because mouse events come in window
    // units, while the picture's rectangle is in drawable pixels; SetView needs both sizes to
    // relate them.
    input.SetView(PixelRectOf(viewport, drawable.y), {1000, 960}, drawable, Canvas::kDesignSize);
}

// One window unit is two canvas units in this view, so the tolerance is a quarter of a window
// unit.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f);
    EXPECT_NEAR(actual.y, expected.y, 0.5f);
}

TEST(SdlInput, TheMouseIsPointerZeroInCanvasUnitsThroughTheLetterbox) {
    // The same window positions must give the same canvas positions at both densities.
    for (int density : {1, 2}) {
        SdlInput input;
        ViewWideWindow(input, density);
        PointerQueue pointers;
        std::vector<InputAction> actions;
        // The picture's centre, its top-left corner, and a point in a bar.
        input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480), pointers, actions);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = 230;
        move.motion.y = 0;
        // This move is reported only because the left button is still down.
        input.Translate(move, pointers, actions);
        // Released over the left bar: the up is still delivered, or the press would never end.
        input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 100, 480), pointers, actions);
        EXPECT_TRUE(actions.empty());
        const std::vector<PointerEvent> events = pointers.TakeAll();
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
        EXPECT_EQ(events[1].kind, PointerEvent::Kind::Move);
        EXPECT_EQ(events[2].kind, PointerEvent::Kind::Up);
        for (const PointerEvent& e : events)
            EXPECT_EQ(e.pointerId, SdlInput::kMousePointerId);
        ExpectNear(events[0].canvasPosition, {0, 0});
        // Window (230, 0) is the picture's top-left corner. The canvas has its origin in the
        // centre and y pointing up, which gives (-540, 960).
        ExpectNear(events[1].canvasPosition, {-540, 960});
        // 100 is 130 window units left of the picture, so x comes to about -540 - 260 = -800.
        EXPECT_LT(events[2].canvasPosition.x, -540.0f); // off the canvas: it hits nothing
    }
}

TEST(SdlInput, OnlyTheLeftButtonPressesAndMouseEventsMadeFromTouchesAreLeftOut) {
    SdlInput input;
    ViewWideWindow(input);
    PointerQueue pointers;
    std::vector<InputAction> actions;
    input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_RIGHT), pointers,
                    actions);
    // SDL can make mouse events out of touches and marks them with this id. The finger events
    // already report the touch, so taking these too would press twice.
    input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                    pointers, actions);
    // No press was accepted above, so this up has nothing to end and is dropped.
    input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 500, 480), pointers, actions);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION; // no button held: not a drag
    input.Translate(move, pointers, actions);
    EXPECT_TRUE(pointers.Empty());
}

TEST(SdlInput, EachFingerIsItsOwnPointerFromOneUpAndIdsAreReused) {
    SdlInput input;
    ViewWideWindow(input);
    PointerQueue pointers;
    std::vector<InputAction> actions;
    input.Translate(Finger(SDL_FINGERDOWN, 501, 0.5f, 0.5f), pointers, actions);
    // 0.23 of 1000 is 230, the picture's left edge, and 1.0 is the bottom, hence (-540, -960)
    // below.
    input.Translate(Finger(SDL_FINGERDOWN, 502, 0.23f, 1.0f), pointers, actions);
    input.Translate(Finger(SDL_FINGERMOTION, 502, 0.5f, 1.0f), pointers, actions);
    input.Translate(Finger(SDL_FINGERUP, 501, 0.5f, 0.5f), pointers, actions);
    EXPECT_EQ(input.FingersDown(), 1u);
    // Finger 501 has lifted and freed id 1, so this finger gets 1 although 502 still holds 2.
    input.Translate(Finger(SDL_FINGERDOWN, 503, 0.77f, 0.0f), pointers, actions);
    input.Translate(Finger(SDL_FINGERUP, 999, 0.5f, 0.5f), pointers, actions); // never down

    const std::vector<PointerEvent> events = pointers.TakeAll();
    // Six events went in and five come out, as the up of the unknown finger 999 is dropped.
    ASSERT_EQ(events.size(), 5u);
    const int ids[] = {1, 2, 2, 1, 1};
    const PointerEvent::Kind kinds[] = {PointerEvent::Kind::Down, PointerEvent::Kind::Down,
                                        PointerEvent::Kind::Move, PointerEvent::Kind::Up,
                                        PointerEvent::Kind::Down};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].pointerId, ids[i]) << i;
        EXPECT_EQ(events[i].kind, kinds[i]) << i;
    }
    ExpectNear(events[0].canvasPosition, {0, 0});
    ExpectNear(events[1].canvasPosition, {-540, -960});
    ExpectNear(events[2].canvasPosition, {0, -960});
    ExpectNear(events[4].canvasPosition, {540, 960});
}

TEST(SdlInput, LosingTheFocusLetsGoOfEveryPointer) {
    SdlInput input;
    ViewWideWindow(input);
    PointerQueue pointers;
    std::vector<InputAction> actions;
    input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480), pointers, actions);
    input.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), pointers, actions);
    // Takes out the two downs, so that only what the focus loss adds is counted.
    pointers.TakeAll();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.Translate(focus, pointers, actions);
    const std::vector<PointerEvent> events = pointers.TakeAll();
    // One cancel for the mouse and one for the finger.
    ASSERT_EQ(events.size(), 2u);
    for (const PointerEvent& e : events)
        EXPECT_EQ(e.kind, PointerEvent::Kind::Cancel);
    EXPECT_EQ(input.FingersDown(), 0u);
    // The mouse's up after that is nobody's.
    input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 500, 480), pointers, actions);
    EXPECT_TRUE(pointers.Empty());
}

TEST(SdlInput, KeysBecomeActions) {
    struct Case {
        SDL_Scancode key;
        InputAction expected;
    };
    // Entries with only a kind leave the other fields at their defaults, and the comparison below
    // covers those too.
    const Case cases[] = {
        {SDL_SCANCODE_Z, {Kind::PadButton, 0, 0}}, {SDL_SCANCODE_X, {Kind::PadButton, 0, 1}},
        {SDL_SCANCODE_C, {Kind::PadButton, 0, 2}}, {SDL_SCANCODE_V, {Kind::PadButton, 0, 3}},
        {SDL_SCANCODE_7, {Kind::PadButton, 1, 0}}, {SDL_SCANCODE_8, {Kind::PadButton, 1, 1}},
        {SDL_SCANCODE_9, {Kind::PadButton, 1, 2}}, {SDL_SCANCODE_0, {Kind::PadButton, 1, 3}},
        {SDL_SCANCODE_RETURN, {Kind::Main}},       {SDL_SCANCODE_KP_ENTER, {Kind::Main}},
        {SDL_SCANCODE_SPACE, {Kind::Second}},      {SDL_SCANCODE_ESCAPE, {Kind::Back}},
        {SDL_SCANCODE_M, {Kind::ToggleMute}},      {SDL_SCANCODE_F11, {Kind::ToggleFullScreen}},
    };
    for (const Case& c : cases) {
        // A fresh input for each key keeps one case from affecting the next.
        SdlInput input;
        PointerQueue pointers;
        std::vector<InputAction> actions;
        EXPECT_TRUE(input.Translate(Key(c.key), pointers, actions));
        // Must stop the test on an empty list, since the first action is read next.
        ASSERT_EQ(actions.size(), 1u) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(actions[0], c.expected) << SDL_GetScancodeName(c.key);
        // A key held down repeats nothing; other keys do nothing.
        input.Translate(Key(c.key, true), pointers, actions);
        input.Translate(Key(SDL_SCANCODE_Q), pointers, actions);
        EXPECT_EQ(actions.size(), 1u);
        EXPECT_TRUE(pointers.Empty());
    }
    SdlInput input;
    PointerQueue pointers;
    std::vector<InputAction> actions;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Translate(quit, pointers, actions);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].kind, Kind::Quit);
}

TEST(SdlInput, PadKeysAreNamedAsTheKeyboardShowsThem) {
    const KeyBindings keys;
    EXPECT_EQ(keys.PadKeyName(0, 0), "Z");
    EXPECT_EQ(keys.PadKeyName(0, 3), "V");
    EXPECT_EQ(keys.PadKeyName(1, 0), "7");
    EXPECT_EQ(keys.PadKeyName(1, 3), "0");
    // A player or button out of range gives an empty name: players are 0 and 1, buttons 0 to 3.
    EXPECT_EQ(keys.PadKeyName(2, 0), "");
    EXPECT_EQ(keys.PadKeyName(0, 4), "");
}

// Calls the static mapping directly, with no controller or SDL start. Passing player 1 shows that
// the number given ends up in the action.
TEST(Gamepads, FaceButtonsPressPadButtonsOneToFourStartIsMainBackIsBackTheRestIsSecond) {
    struct Case {
        Uint8 button;
        bool mapped;
        InputAction expected;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, true, {Kind::PadButton, 1, 0}},
        {SDL_CONTROLLER_BUTTON_B, true, {Kind::PadButton, 1, 1}},
        {SDL_CONTROLLER_BUTTON_X, true, {Kind::PadButton, 1, 2}},
        {SDL_CONTROLLER_BUTTON_Y, true, {Kind::PadButton, 1, 3}},
        {SDL_CONTROLLER_BUTTON_START, true, {Kind::Main, 1, 0}},
        {SDL_CONTROLLER_BUTTON_BACK, true, {Kind::Back, 1, 0}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, true, {Kind::Second, 1, 0}},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true, {Kind::Second, 1, 0}},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, false, {}},
        {SDL_CONTROLLER_BUTTON_GUIDE, false, {}},
    };
    for (const Case& c : cases) {
        InputAction action;
        EXPECT_EQ(Gamepads::ActionForButton(1, c.button, action), c.mapped) << int(c.button);
        // For an unmapped button only the false result counts; what the action then holds is not
        // checked.
        if (c.mapped) {
            EXPECT_EQ(action, c.expected) << int(c.button);
        }
    }
}

} // namespace
} // namespace bopple
