#pragma once
// What keys and gamepad buttons do in the game, screen by screen. A pad key
// presses its pad button as a finger would (a pointer down and up where the
// button is, so a covered pad takes nothing); the screen keys click the
// button a person would take there, as a finger would too:
//   Title           Main: 1 PLAYER   Second: 2 PLAYERS   Back: quit
//   Face select     Main: OK of the player's popup (the keyboard: the first
//                   not yet confirmed)   Second: its next face
//   Opponent popup  Main: FIGHT! (its OK)   Back: its BACK
//   Result          Main: next stage, retry or title, whichever is shown
//                   Back: the solo result's TITLE
//   Completion      Main: OK
#include "app/AppSettings.h"
#include "platform/input/InputAction.h"

#include <vector>

namespace bopple {

class GameManager;
class GameObject;
struct KeyBindings;
class Scene;
class UiEventSystem;

class GameInput {
public:
    // Pointer ids of the keys' and gamepads' presses: one for each pad button
    // of each player, above the fingers' ids.
    static int PadPointerId(int player, int button);

    GameInput(Scene& scene, UiEventSystem& ui, AppSettings& settings);

    // Applies one action on the screen shown now. Quit and Back on the title
    // ask the program to end (QuitRequested); full screen is the window's.
    void Apply(const InputAction& action);
    // Applies the queued actions in order and empties the queue.
    void ApplyAll(std::vector<InputAction>& actions);
    bool QuitRequested() const { return quit_; }

    // The buttons the screen keys click now; nullptr where there is none.
    GameObject* MainButton(int player) const;
    GameObject* SecondButton(int player) const;
    GameObject* BackButton() const;
    // The close button of what lies over the screen (the house advertisement,
    // the information popup), or nullptr when nothing does.
    GameObject* OverlayClose() const;
    // The wheel: the list of games when the pointer is over it, else the body.
    void ScrollInformation(const InputAction& wheel);

    // Shows each pad button's key on its "Text_key" child, where it has one.
    void LabelPadKeys(const KeyBindings& keys);

private:
    GameManager* Manager() const;
    void PressPad(int player, int button);
    void ClickIfShown(GameObject* button);

    Scene& scene_;
    UiEventSystem& ui_;
    AppSettings& settings_;
    bool quit_ = false;
};

} // namespace bopple
