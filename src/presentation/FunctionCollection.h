#pragma once
// Small helpers of the game's screens: set one coordinate or one angle of an
// object, show a score (at once or counting up to it frame by frame with a
// tick each frame), and set the alpha of every picture under an object.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <functional>
#include <string>

namespace bopple {

class GameObject;
class Text;

class FunctionCollection : public Component {
public:
    // Where the score is shown.
    Ref<Text> ScoreText;
    // Plays a sound effect by name, one-shot through the "SE" source at
    // pitch 1; the owner wires it to the sound operations. Empty: silent.
    std::function<void(const std::string&)> playSound;

    // One world coordinate of the object; the other two stay.
    void SetCoordinateX(GameObject* object, float x);
    void SetCoordinateY(GameObject* object, float y);
    void SetCoordinateZ(GameObject* object, float z);
    // One world Euler angle in degrees; the other two stay as read.
    void SetRotationX(GameObject* object, float degrees);
    void SetRotationY(GameObject* object, float degrees);
    void SetRotationZ(GameObject* object, float degrees);

    // The score in decimals.
    void DisplayScore(int score);
    // Counts the shown score from `currentScore` to `currentScore + deltaScore`,
    // one value a frame (by ones for a change of up to 59, else in 60 even
    // steps), playing `sound` with each value; the last frame shows the end
    // value, silently.
    Routine DisplayScoreAnimation(int currentScore, int deltaScore, std::string sound);

    // Every Image, then every SpriteRenderer, on the object and its active
    // descendants gets this alpha (`ratio`: its own alpha times this); their
    // colours stay.
    void SetTransparencyChildren(GameObject* object, float alpha, bool ratio);
};

} // namespace bopple
