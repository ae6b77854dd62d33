#pragma once
// Keeps a canvas child's rect (as scaled, and turned by a multiple of a
// quarter turn) inside the canvas's design area: it moves no further than
// it must, so that where there is room it stays where it was put.
namespace bopple {

class GameObject;

// True when it had to move. Objects that are not children of a canvas, or
// have no rect, stay as they are.
bool KeepInsideCanvas(GameObject& object, float margin = 0.0f);

} // namespace bopple
