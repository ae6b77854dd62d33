/*
 * Fills the popup from one row of GlobalVariables::Roster, with the level as row index.
 * SetOpponentLevel writes the class and name texts at once and leaves the stars to a routine. The
 * head is handled separately, with faceMaterialCount holding its current type. The OK button plays
 * its sound, then runs callBack if one is set.
 */
#include "pads/OpponentSelect.h"

#include "content/ScenePaths.h"
#include "pads/FaceShowcase.h"
#include "pads/FaceTypes.h"
#include "platform/render/Material.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "text/GlobalVariables.h"
#include "text/MultiLanguage.h"

namespace bopple {

void OpponentSelect::Awake() {
    if (Button* ok = OkButton.Get())
        ok->AddListener([this] { OnOk(); });
    sound.Bind(*this);
}

void OpponentSelect::OnOk() {
    PlaySound("getdialog_2", "SE", 1.0f);
    if (callBack)
        callBack();
}

void OpponentSelect::SetFaceObject(GameObject* head) {
    ShowcaseHead(GetScene(), face, head, faceMaterialCount);
}

void OpponentSelect::ChangeFaceMaterial(int number) {
    if (number < 0 || number >= kFaceTypes)
        return;
    // Stored so that a head handed over later through SetFaceObject is passed this type too.
    faceMaterialCount = number;
    ShowcaseFaceType(face.Get(), number);
}

std::string OpponentSelect::GetClassString(int level) const {
    // The level must already be a valid Roster row, as SetOpponentLevel ensures; a negative one
    // would turn into a huge index.
    const auto row = static_cast<std::size_t>(level);
    return std::string(TextFor(GlobalVariables::Roster[row].className, GetServices().device));
}

std::string OpponentSelect::GetOpponentNameString(int level) const {
    const auto row = static_cast<std::size_t>(level);
    return std::string(TextFor(GlobalVariables::Roster[row].name, GetServices().device));
}

void OpponentSelect::SetChildText(ScenePath name, const std::string& value) {
    if (GameObject* child = Object().FindChild(name))
        if (Text* text = child->GetComponent<Text>())
            text->SetText(value);
}

void OpponentSelect::SetOpponentLevel(int level) {
    if (level < 0 || level >= GlobalVariables::kStages)
        return;
    SetChildText(paths::kOpponentClassText, GetClassString(level));
    SetChildText(paths::kOpponentTypeText, GetOpponentNameString(level));
    StartRoutine(StarAnimation(level), "StarAnimation");
}

// One star per row and pass, ten passes. With speed 3 and accuracy 5, passes 0 to 2 add to both
// rows, 3 and 4 to accuracy only, and the last five just wait. Values above 10 show ten stars,
// zero or less none.
Routine OpponentSelect::StarAnimation(int level) {
    const Opponent& opponent = GlobalVariables::Roster[static_cast<std::size_t>(level)];
    const int speed = opponent.speed;
    const int accuracy = opponent.accuracy;
    std::string speedStars;
    std::string accuracyStars;
    // Both strings are still empty, so this wipes an earlier opponent's stars before the pause.
    SetChildText(paths::kOpponentSpeedStars, speedStars);
    SetChildText(paths::kOpponentAccuracyStars, accuracyStars);
    co_await WaitSeconds{0.5};
    for (int i = 0; i < 10; ++i) {
        if (i < speed) {
            PlaySound("star_get", "SE", 1.0f);
            speedStars += "★";
            SetChildText(paths::kOpponentSpeedStars, speedStars);
        }
        if (i < accuracy) {
            PlaySound("star_get", "SE", 1.0f);
            accuracyStars += "★";
            SetChildText(paths::kOpponentAccuracyStars, accuracyStars);
        }
        co_await WaitSeconds{0.25};
    }
}

void OpponentSelect::RotateFace() {
    RollFace(GetScene(), face.Get());
}

void OpponentSelect::PlaySound(const std::string& source, const std::string& mixer, float pitch) {
    sound.PlaySound(source, mixer, pitch);
}

} // namespace bopple
