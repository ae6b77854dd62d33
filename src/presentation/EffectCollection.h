#pragma once
// The screens' effects: popups that fade in over a backdrop while a panel
// swings in, fades of pictures and labels, panels that slide one out and the
// next in, and frame-by-frame blinks, fades and moves.
//
// Each effect is a routine factory: the caller starts the routine on a
// component of its own,
//
//     controller.StartRoutine(effect.AppearAnimation(popup, panel, 0.4f));
//
// The tween-driven effects run their value tweens on the EffectCollection's
// own object (so they pause while it is hidden and end with it) and turn or
// move the objects themselves with tweens on those objects. An object passed
// as nullptr is "not set".
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <glm/glm.hpp>

namespace bopple {

class GameObject;

class EffectCollection : public Component {
public:
    // What the setters below colour; the effects set them when they begin.
    Ref<GameObject> targetObject;
    Ref<GameObject> targetObject2;
    Ref<GameObject> textObject;
    // The backdrop's tint; its alpha is what the effects change.
    glm::vec4 colorBack{1.0f};

    // The Image of targetObject becomes (colorBack.rgb, alpha).
    void SetTransparency(float alpha);
    // The Image of targetObject2 becomes (1, 1, 1, alpha).
    void SetTransparency2(float alpha);
    // The Text of textObject becomes (1, 1, 1, alpha).
    void SetTextTransparency(float alpha);

    // Shows the popup, its backdrop going from clear to 0.7 while the panel
    // swings from edge-on (local y 90) to face-on; ends after `sec`.
    Routine AppearAnimation(GameObject* popupObject, GameObject* rotateObject, float sec);
    // The reverse: backdrop 0.7 to clear, panel face-on to edge-on; the popup
    // is hidden at the end.
    Routine DisappearAnimation(GameObject* popupObject, GameObject* rotateObject, float sec);
    // A white picture from clear to `finalLevel`.
    Routine FadeInAnimation(GameObject* popupObject, float sec, float finalLevel);
    // A white picture from `startLevel` to clear, then hidden.
    Routine FadeOutAnimation(GameObject* popupObject, float sec, float startLevel);
    // Stops this collection's running fades, then fades the label from 0.7
    // to clear and hides it.
    Routine FadeOutTextAnimation(GameObject* labelObject, float sec);
    // Slides the shown panel out and the next one in from the other side
    // (`left`: the shown one leaves to the left), then hides the old one.
    Routine MovePanelAnimation(GameObject* outObject, GameObject* inObject, float distance,
                               float time, bool left);

    // Frame-stepped: one change a frame, a change of (1/60) / speed.

    // The Image's alpha goes down and up between 0 and 1, forever, starting
    // downwards from `initialAlpha`. `onSpeed` is not used: both ways go at
    // `offSpeed`.
    Routine BlinkImageAnimation(GameObject* object, float onSpeed, float offSpeed,
                                float initialAlpha);
    // The same on the object's Text.
    Routine BlinkTextAnimation(GameObject* object, float onSpeed, float offSpeed,
                               float initialAlpha);
    // The same on the object's Text (the game has one kind of label).
    Routine BlinkRichTextAnimation(GameObject* object, float onSpeed, float offSpeed,
                                   float initialAlpha);
    // The Image's alpha from 0 up to at most `finalAlpha`.
    Routine FadeInImageAnimation(GameObject* object, float speed, float finalAlpha);
    // The Image's alpha from `startAlpha` down to no less than `finalAlpha`.
    Routine FadeOutImageAnimation(GameObject* object, float speed, float finalAlpha,
                                  float startAlpha);
    // Moves the object's world position to `finalPosition`, `speed` of the
    // way a frame; along a straight line, or with `curve` swinging about the
    // world origin (direction turned evenly, length changed evenly).
    Routine MovePosition(GameObject* object, glm::vec3 finalPosition, float speed, bool curve);
};

// The turn from `from` to `to` as vectors from the origin: the direction
// turns at an even angular rate, the length changes linearly.
glm::vec3 SphericalLerp(glm::vec3 from, glm::vec3 to, float t);

} // namespace bopple
