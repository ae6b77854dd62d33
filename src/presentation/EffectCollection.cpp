/*
 * Runs timed visual effects as coroutines: popup fades and turns, panel slides, blinks and moves.
 * The EffectCollection methods turn raw pointers into Refs and pass them to the routines, which
 * set a start state, wait, and check their handles again before going on. Popup and text fades are
 * tweens that write alpha through the collection's setters, so the matching target field must be
 * set before the first write, and a later fade on the same field takes it over. Blinks, image
 * fades and moves advance one step per frame instead and keep their state in the coroutine.
 */
#include "presentation/EffectCollection.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <functional>

namespace bopple {

namespace {

// One frame of the 60 the game aims at each second: the unit of the
// frame-stepped effects.
constexpr float kFrameStep = 1.0f / 60.0f;
// How dark a popup's backdrop gets.
constexpr float kBackdropAlpha = 0.7f;
// The fades end a hair after their tweens have landed.
constexpr double kSettleSeconds = 0.01;
// A slid-out panel stays shown this long after the next one starts coming in.
constexpr double kPanelSettleSeconds = 0.75;

// A null pointer becomes an empty Ref, so the routines have one test for both "not given" and
// "destroyed since".
Ref<GameObject> RefOrNone(const Scene& scene, GameObject* object) {
    return object ? scene.RefTo(*object) : Ref<GameObject>();
}

// The popup's own tint, a sprite's before a UI image's; otherwise `current`.
glm::vec4 BackdropColor(const GameObject& popup, glm::vec4 current) {
    if (const auto* sprite = popup.GetComponent<SpriteRenderer>())
        return sprite->color;
    if (const auto* image = popup.GetComponent<Image>())
        return image->color;
    return current;
}

// A value tween on the collection's own object, eased in and out. The tween
// ends with that object, so a callback holding the collection never outlives
// it.
void FadeValue(EffectCollection& effect, float from, float to, float sec,
               std::function<void(float)> apply) {
    effect.GetScene().Tweens().Value(effect.Object(), from, to, sec, Ease::InOutQuad,
                                     std::move(apply));
}

// Each routine keeps handles, never raw pointers, across its waits: the
// objects may be destroyed while it waits.

void BeginAppear(EffectCollection& effect, const Ref<GameObject>& popupRef,
                 const Ref<GameObject>& rotateRef, float sec) {
    // SetTransparency writes to whatever `targetObject` names, so this comes before any alpha is
    // written.
    effect.targetObject = popupRef;
    if (GameObject* popup = popupRef.Get()) {
        // The tint is remembered because SetTransparency rewrites the whole colour, not just its
        // alpha.
        effect.colorBack = BackdropColor(*popup, effect.colorBack);
        popup->SetActive(true);
        // Cleared in the same step as the activation, so the popup does not flash at the alpha it
        // was left with.
        effect.SetTransparency(0.0f);
        FadeValue(effect, 0.0f, kBackdropAlpha, sec,
                  [target = &effect](float a) { target->SetTransparency(a); });
    }
    if (GameObject* rotate = rotateRef.Get()) {
        // Turned 90 degrees about Y a flat object is edge-on and unseen; the tween swings it round
        // to face the viewer.
        rotate->SetLocalEuler({0.0f, 90.0f, 0.0f});
        rotate->GetScene().Tweens().RotateAxisTo(*rotate, Axis::Y, 0.0f, sec, Ease::OutQuad,
                                                 Space::Local);
    }
}

Routine Appear(Ref<EffectCollection> self, Ref<GameObject> popupRef, Ref<GameObject> rotateRef,
               float sec) {
    if (self)
        BeginAppear(*self.Get(), popupRef, rotateRef, sec);
    // The wait runs even when nothing could be started, so a caller that waits on this routine
    // keeps its timing.
    co_await WaitSeconds{sec};
}

// The reverse of BeginAppear: the backdrop starts at kBackdropAlpha and fades to nothing while the
// other object turns from flat to edge-on.
void BeginDisappear(EffectCollection& effect, const Ref<GameObject>& popupRef,
                    const Ref<GameObject>& rotateRef, float sec) {
    effect.targetObject = popupRef;
    if (GameObject* popup = popupRef.Get()) {
        effect.colorBack = BackdropColor(*popup, effect.colorBack);
        popup->SetActive(true);
        effect.SetTransparency(kBackdropAlpha);
    }
    if (GameObject* rotate = rotateRef.Get())
        rotate->SetLocalEuler({0.0f, 0.0f, 0.0f});
    // Started whether or not there is a popup; with an empty `targetObject` the setter does
    // nothing.
    FadeValue(effect, kBackdropAlpha, 0.0f, sec,
              [target = &effect](float a) { target->SetTransparency(a); });
    if (GameObject* rotate = rotateRef.Get())
        rotate->GetScene().Tweens().RotateAxisTo(*rotate, Axis::Y, 90.0f, sec, Ease::OutQuad,
                                                 Space::Local);
}

Routine Disappear(Ref<EffectCollection> self, Ref<GameObject> popupRef, Ref<GameObject> rotateRef,
                  float sec) {
    if (self)
        BeginDisappear(*self.Get(), popupRef, rotateRef, sec);
    // For a `sec` of 0.5 this waits 0.51, so that the tween has landed before the popup is hidden.
    co_await WaitSeconds{sec + kSettleSeconds};
    if (popupRef) {
        if (self)
            self.Get()->SetTransparency(0.0f);
        // Hiding needs only the popup, so it happens even if the collection has gone during the
        // wait.
        popupRef.Get()->SetActive(false);
    }
}

// The caller must have checked that the popup is alive, since it is used here without a test. This
// fade has its own field, `targetObject2`, and so can run beside a backdrop fade on
// `targetObject`.
void BeginFadeIn(EffectCollection& effect, const Ref<GameObject>& popupRef, float sec,
                 float finalLevel) {
    effect.targetObject2 = popupRef;
    popupRef.Get()->SetActive(true);
    effect.SetTransparency2(0.0f);
    FadeValue(effect, 0.0f, finalLevel, sec,
              [target = &effect](float a) { target->SetTransparency2(a); });
}

Routine FadeIn(Ref<EffectCollection> self, Ref<GameObject> popupRef, float sec, float finalLevel) {
    // Unlike Appear, a missing object ends the routine at once, without the wait.
    if (!self || !popupRef)
        co_return;
    BeginFadeIn(*self.Get(), popupRef, sec, finalLevel);
    co_await WaitSeconds{sec};
}

void BeginFadeOut(EffectCollection& effect, const Ref<GameObject>& popupRef, float sec,
                  float startLevel) {
    effect.targetObject2 = popupRef;
    popupRef.Get()->SetActive(true);
    // The start level is written right away rather than left to the tween's first update.
    effect.SetTransparency2(startLevel);
    FadeValue(effect, startLevel, 0.0f, sec,
              [target = &effect](float a) { target->SetTransparency2(a); });
}

Routine FadeOut(Ref<EffectCollection> self, Ref<GameObject> popupRef, float sec, float startLevel) {
    if (!self || !popupRef)
        co_return;
    BeginFadeOut(*self.Get(), popupRef, sec, startLevel);
    co_await WaitSeconds{sec + kSettleSeconds};
    // The end value is written by hand, so the result does not rest on the tween's last update.
    // Each handle is tested by itself because either may have gone during the wait.
    if (self)
        self.Get()->SetTransparency2(0.0f);
    if (popupRef)
        popupRef.Get()->SetActive(false);
}

// Needs a live label, and `textObject` already set by FadeOutText. Text starts from the same level
// as a popup's backdrop.
void BeginFadeOutText(EffectCollection& effect, const Ref<GameObject>& textRef, float sec) {
    textRef.Get()->SetActive(true);
    effect.SetTextTransparency(kBackdropAlpha);
    FadeValue(effect, kBackdropAlpha, 0.0f, sec,
              [target = &effect](float a) { target->SetTextTransparency(a); });
}

Routine FadeOutText(Ref<EffectCollection> self, Ref<GameObject> textRef, float sec) {
    if (!self || !textRef)
        co_return;
    self.Get()->textObject = textRef;
    // Whatever this collection was fading stops where it is.
    self.Get()->GetScene().Tweens().StopAll(self.Id());
    co_await WaitEndOfFrame{};
    // A frame has passed, so both handles are tested again before BeginFadeOutText uses them
    // untested.
    if (!self || !textRef)
        co_return;
    BeginFadeOutText(*self.Get(), textRef, sec);
    co_await WaitSeconds{sec + kSettleSeconds};
    if (self)
        self.Get()->SetTextTransparency(0.0f);
    if (textRef)
        textRef.Get()->SetActive(false);
}

// Shows a panel at (x, 0) in its parent's depth and stops whatever moved it.
void PlacePanel(GameObject& panel, float x) {
    panel.SetActive(true);
    // The position is in world space, so the parent's depth is carried over by hand; a panel
    // without a parent goes to depth 0.
    const float z = panel.Parent() ? panel.Parent()->Position().z : 0.0f;
    panel.SetPosition({x, 0.0f, z});
    panel.GetScene().Tweens().StopAll(panel.Id());
}

void SlidePanel(const Ref<GameObject>& panelRef, float x, float time) {
    if (GameObject* panel = panelRef.Get())
        panel->GetScene().Tweens().MoveAxisTo(*panel, Axis::X, x, time, Ease::OutQuad,
                                              Space::World);
}

// With `left` and a distance of 1000, the old panel goes from 0 to -1000 while the new one comes
// from 1000 to 0; without `left` the signs swap. Either panel may be missing.
Routine MovePanel(Ref<GameObject> outRef, Ref<GameObject> inRef, float distance, float time,
                  bool left) {
    const float outTo = left ? -distance : distance;
    const float inFrom = left ? distance : -distance;
    if (outRef) {
        PlacePanel(*outRef.Get(), 0.0f);
        // The placed panel gets one frame before it moves. It may be destroyed in that frame,
        // which is why SlidePanel takes the handle and looks it up again.
        co_await WaitEndOfFrame{};
        SlidePanel(outRef, outTo, time);
    }
    if (inRef) {
        PlacePanel(*inRef.Get(), inFrom);
        co_await WaitEndOfFrame{};
        SlidePanel(inRef, 0.0f, time);
    }
    // This wait is fixed and does not grow with `time`, so a slide has to fit within it to be seen
    // whole before the old panel is hidden.
    co_await WaitSeconds{kPanelSettleSeconds};
    if (outRef)
        outRef.Get()->SetActive(false);
}

// Null both when the object is gone and when it has no such part, so callers need a single check.
template <class Part> Part* PartOf(const Ref<GameObject>& objectRef) {
    GameObject* object = objectRef.Get();
    return object ? object->GetComponent<Part>() : nullptr;
}

// Writes the alpha of the object's Image or Text; false once it has none.
template <class Part>
bool WriteAlpha(const Ref<GameObject>& objectRef, const glm::vec3& rgb, float alpha) {
    Part* part = PartOf<Part>(objectRef);
    if (part)
        part->color = glm::vec4(rgb, alpha);
    return part != nullptr;
}

// Down from `initialAlpha` at `offSpeed`, turning at 0 and at 1, forever.
template <class Part> Routine Blink(Ref<GameObject> objectRef, float offSpeed, float initialAlpha) {
    if (!PartOf<Part>(objectRef))
        co_return;
    // The colour is read once, so a tint changed from outside during the blink is overwritten on
    // the next frame.
    const glm::vec3 rgb(PartOf<Part>(objectRef)->color);
    // `offSpeed` is the time in seconds, at 60 frames a second, of one full sweep: 0.5 gives steps
    // of 1/30, so 30 frames down and 30 up. It counts frames, not clock time, and must not be
    // zero.
    float step = -kFrameStep / offSpeed;
    float level = initialAlpha;
    for (;;) {
        level += step;
        if (level > 1.0f) {
            level = 1.0f;
            // The sign is set outright rather than flipped, so the step points back into the range
            // whichever way it was going.
            step = -std::abs(step);
        } else if (level < 0.0f) {
            level = 0.0f;
            step = std::abs(step);
        }
        // This is the loop's only way out by itself: the blink ends when the object or its part
        // has gone.
        if (!WriteAlpha<Part>(objectRef, rgb, level))
            co_return;
        co_await WaitEndOfFrame{};
    }
}

Routine FadeInImage(Ref<GameObject> objectRef, float speed, float finalAlpha) {
    if (!PartOf<Image>(objectRef))
        co_return;
    const glm::vec3 rgb(PartOf<Image>(objectRef)->color);
    // `speed` is the seconds a rise from 0 to 1 takes at 60 frames a second, so a larger value is
    // slower: 2 gives steps of 1/120.
    const float step = kFrameStep / speed;
    float level = 0.0f;
    for (;;) {
        level += step;
        // The level is tested before it is written, so an alpha above `finalAlpha` is not shown.
        if (level > finalAlpha || !WriteAlpha<Image>(objectRef, rgb, level))
            co_return;
        co_await WaitEndOfFrame{};
    }
}

Routine FadeOutImage(Ref<GameObject> objectRef, float speed, float finalAlpha, float startAlpha) {
    if (!PartOf<Image>(objectRef))
        co_return;
    const glm::vec3 rgb(PartOf<Image>(objectRef)->color);
    // Same scale as FadeInImage, downwards: the time depends on the distance, so from 1 to 0.5
    // takes half of `speed`.
    const float step = -kFrameStep / speed;
    float level = startAlpha;
    for (;;) {
        level += step;
        if (level < finalAlpha || !WriteAlpha<Image>(objectRef, rgb, level))
            co_return;
        co_await WaitEndOfFrame{};
    }
}

Routine Move(Ref<GameObject> objectRef, glm::vec3 finalPosition, float speed, bool curve) {
    if (!objectRef)
        co_return;
    // Each position is worked out afresh from this start, so rounding does not build up and
    // outside moves are overwritten.
    const glm::vec3 origin = objectRef.Get()->Position();
    objectRef.Get()->SetPosition(origin);
    co_await WaitEndOfFrame{};
    float fraction = 0.0f;
    for (;;) {
        // Here `speed` is the share of the way covered per frame: 0.05 takes about 20 frames,
        // however far the goal is.
        fraction += speed;
        if (fraction > 1.0f || !objectRef)
            co_return;
        objectRef.Get()->SetPosition(curve ? SphericalLerp(origin, finalPosition, fraction)
                                           : glm::mix(origin, finalPosition, fraction));
        co_await WaitEndOfFrame{};
    }
}

} // namespace

// Turns the direction at an even rate while the length changes in a straight line. From (2, 0, 0)
// to (0, 4, 0) at t 0.5 the length is 3 and the turn 45 degrees, giving about (2.12, 2.12, 0).
glm::vec3 SphericalLerp(glm::vec3 from, glm::vec3 to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // From or to the origin there is no direction to turn.
    if (fromLength < 1e-6f || toLength < 1e-6f)
        return glm::mix(from, to, t);
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    const float length = fromLength + (toLength - fromLength) * t;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const float cosAngle = glm::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    // Nearly parallel directions leave too short a `towards` to normalize, and a straight mix is
    // as good at this angle.
    if (angle < 1e-4f)
        return glm::normalize(glm::mix(a, b, t)) * length;
    // Opposite directions: any turn axis square to `a` does.
    glm::vec3 towards = b - a * cosAngle;
    if (glm::length(towards) < 1e-6f) {
        // The X axis serves unless `a` lies along it, when the cross product vanishes; then Y is
        // used, and for a = (1, 0, 0) that gives (0, 0, 1).
        towards = glm::cross(a, glm::vec3(1.0f, 0.0f, 0.0f));
        if (glm::length(towards) < 1e-6f)
            towards = glm::cross(a, glm::vec3(0.0f, 1.0f, 0.0f));
    }
    towards = glm::normalize(towards);
    const float turned = angle * t;
    return (a * std::cos(turned) + towards * std::sin(turned)) * length;
}

// Keeps the tint stored in `colorBack` and changes only the alpha. Does nothing when the target is
// gone or has no Image.
void EffectCollection::SetTransparency(float alpha) {
    if (GameObject* target = targetObject.Get())
        if (auto* image = target->GetComponent<Image>())
            image->color = glm::vec4(glm::vec3(colorBack), alpha);
}

// Writes plain white under the alpha, so any tint the image had is replaced, unlike in
// SetTransparency.
void EffectCollection::SetTransparency2(float alpha) {
    if (GameObject* target = targetObject2.Get())
        if (auto* image = target->GetComponent<Image>())
            image->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
}

void EffectCollection::SetTextTransparency(float alpha) {
    if (GameObject* target = textObject.Get())
        if (auto* text = target->GetComponent<Text>())
            text->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
}

// Handles are made here, before the coroutine starts: its frame outlives this call, and raw
// pointers kept in it could dangle across a wait.
Routine EffectCollection::AppearAnimation(GameObject* popupObject, GameObject* rotateObject,
                                          float sec) {
    return Appear(GetScene().RefTo(*this), RefOrNone(GetScene(), popupObject),
                  RefOrNone(GetScene(), rotateObject), sec);
}

Routine EffectCollection::DisappearAnimation(GameObject* popupObject, GameObject* rotateObject,
                                             float sec) {
    return Disappear(GetScene().RefTo(*this), RefOrNone(GetScene(), popupObject),
                     RefOrNone(GetScene(), rotateObject), sec);
}

Routine EffectCollection::FadeInAnimation(GameObject* popupObject, float sec, float finalLevel) {
    return FadeIn(GetScene().RefTo(*this), RefOrNone(GetScene(), popupObject), sec, finalLevel);
}

Routine EffectCollection::FadeOutAnimation(GameObject* popupObject, float sec, float startLevel) {
    return FadeOut(GetScene().RefTo(*this), RefOrNone(GetScene(), popupObject), sec, startLevel);
}

Routine EffectCollection::FadeOutTextAnimation(GameObject* labelObject, float sec) {
    return FadeOutText(GetScene().RefTo(*this), RefOrNone(GetScene(), labelObject), sec);
}

// No handle to the collection is passed, as the slide runs on the panels' own tweens and can
// finish without it.
Routine EffectCollection::MovePanelAnimation(GameObject* outObject, GameObject* inObject,
                                             float distance, float time, bool left) {
    return MovePanel(RefOrNone(GetScene(), outObject), RefOrNone(GetScene(), inObject), distance,
                     time, left);
}

Routine EffectCollection::BlinkImageAnimation(GameObject* object, float /*onSpeed*/, float offSpeed,
                                              float initialAlpha) {
    return Blink<Image>(RefOrNone(GetScene(), object), offSpeed, initialAlpha);
}

Routine EffectCollection::BlinkTextAnimation(GameObject* object, float /*onSpeed*/, float offSpeed,
                                             float initialAlpha) {
    return Blink<Text>(RefOrNone(GetScene(), object), offSpeed, initialAlpha);
}

// Rich text is drawn by the same Text component, so it blinks just as plain text does.
Routine EffectCollection::BlinkRichTextAnimation(GameObject* object, float /*onSpeed*/,
                                                 float offSpeed, float initialAlpha) {
    return Blink<Text>(RefOrNone(GetScene(), object), offSpeed, initialAlpha);
}

Routine EffectCollection::FadeInImageAnimation(GameObject* object, float speed, float finalAlpha) {
    return FadeInImage(RefOrNone(GetScene(), object), speed, finalAlpha);
}

Routine EffectCollection::FadeOutImageAnimation(GameObject* object, float speed, float finalAlpha,
                                                float startAlpha) {
    return FadeOutImage(RefOrNone(GetScene(), object), speed, finalAlpha, startAlpha);
}

// With `curve` the path turns about the world's origin through SphericalLerp; without it the path
// is a straight line.
Routine EffectCollection::MovePosition(GameObject* object, glm::vec3 finalPosition, float speed,
                                       bool curve) {
    return Move(RefOrNone(GetScene(), object), finalPosition, speed, curve);
}

} // namespace bopple
