#include "content/Popups.h"

#include "content/UiBuild.h"
#include "pads/OpponentSelect.h"
#include "pads/PlayerSelect.h"
#include "platform/render/Portrait.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "presentation/FacePortrait.h"

namespace bopple {

using namespace palette;

namespace {

// A portrait's frame: a dark stage in a light rim, a quarter of the screen wide.
constexpr float kPortraitSize = 300.0f;
// Kept darker than the rim, so the picture's edge reads on a cream card.
const glm::vec4 kPortraitStage{0.16f, 0.30f, 0.36f, 1.0f};

// `hidesSubject`: the head is seen only in the portrait (the face select's
// heads wait below the table meanwhile).
void AddPortrait(GameObject& popup, glm::vec2 at, bool hidesSubject) {
    GameObject& rim = AddUi(popup, "Image_portrait_rim", glm::vec2(kPortraitSize + 16.0f), at);
    AddImage(rim, kCream * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
    GameObject& stage = AddUi(rim, "Image_portrait", glm::vec2(kPortraitSize), {0, 0});
    AddImage(stage, kPortraitStage);
    stage.AddComponent<Portrait>().hidesSubject = hidesSubject;
    stage.AddComponent<FacePortrait>();
}

} // namespace

Template PlayerSelectPopupPrefab(const Template& sounds) {
    return Template{"PlayerSelectPopup", [sounds](GameObject& popup) {
                        Scene& scene = popup.GetScene();
                        // Player 1's popup sits in the lower half, over the pad's place.
                        popup.SetLocalPosition({0, -560, 0});
                        popup.AddComponent<UiRect>(glm::vec2{940, 560});
                        AddImage(popup, kCream);
                        // The face being chosen, close up on the left.
                        AddPortrait(popup, {-262, 60}, true);
                        // The texts in the right part, clear of the portrait's rim
                        // (which ends at x -96).
                        AddLocalizedText(popup, "Text_title", {190, 190}, 46,
                                         LocalText{"顔をえらんでね", "CHOOSE YOUR FACE"}, kInk);
                        AddText(popup, "Text_type", {190, 85}, 68, kInk);
                        GameObject& ok = AddLocalizedText(popup, "Text_ok", {190, -10}, 64,
                                                          LocalText{"OK！", "OK!"}, kGrass);
                        ok.SetActive(false);
                        Button& next = AddButton(popup, "Button_next", {400, 140}, {-215, -185},
                                                 kSky, LocalText{"つぎの顔", "NEXT FACE"}, 52);
                        Button& select = AddButton(popup, "Button_ok", {400, 140}, {215, -185},
                                                   kOrange, LocalText{"けってい", "OK"}, 60);
                        popup.AddComponentWith<PlayerSelect>([&](PlayerSelect& p) {
                            p.NextFaceButton = scene.RefTo(next);
                            p.SelectOkButton = scene.RefTo(select);
                            p.sound.AudioObjectPrefab = sounds;
                        });
                    }};
}

Template OpponentSelectPopupPrefab(const Template& sounds) {
    return Template{
        "OpponentSelectPopup", [sounds](GameObject& popup) {
            Scene& scene = popup.GetScene();
            popup.SetLocalPosition({0, -120, 0});
            popup.AddComponent<UiRect>(glm::vec2{960, 1300});
            // Two cards with the opponent's portrait between them.
            AddImage(AddUi(popup, "Image_card_top", {960, 300}, {0, 470}), kCream);
            AddImage(AddUi(popup, "Image_card_bottom", {960, 520}, {0, -390}), kCream);
            AddPortrait(popup, {0, 120}, false);
            AddLocalizedText(popup, "Text_next", {0, 560}, 52,
                             LocalText{"つぎの相手", "NEXT OPPONENT"}, kInk);
            AddText(popup, "Text_class", {0, 470}, 64, kPink);
            AddText(popup, "Text_type", {0, 380}, 80, kInk);
            // Labels end just left of the centre line; the star rows start just right of it.
            AddLocalizedText(popup, "Text_speed", {-310, -190}, 48, LocalText{"スピード", "SPEED"},
                             kInk)
                .GetComponent<Text>()
                ->align = TextAlign::Right;
            AddText(popup, "Text_star1", {308, -190}, 48, kOrange).align = TextAlign::Left;
            AddLocalizedText(popup, "Text_accuracy", {-310, -270}, 48,
                             LocalText{"せいかくさ", "ACCURACY"}, kInk)
                .GetComponent<Text>()
                ->align = TextAlign::Right;
            AddText(popup, "Text_star2", {308, -270}, 48, kOrange).align = TextAlign::Left;
            AddLocalizedText(popup, "Text_your_class", {0, -360}, 44,
                             LocalText{"あなたの段位", "YOUR CLASS"}, kGrey);
            AddText(popup, "Text_player_class", {0, -425}, 56, kInk);
            Button& ok = AddButton(popup, "Button_ok", {420, 150}, {220, -555}, kOrange,
                                   LocalText{"勝負！", "FIGHT!"}, 64);
            AddButton(popup, "Button_cancel", {420, 150}, {-220, -555}, kGrey,
                      LocalText{"もどる", "BACK"}, 60);
            popup.AddComponentWith<OpponentSelect>([&](OpponentSelect& o) {
                o.OkButton = scene.RefTo(ok);
                o.sound.AudioObjectPrefab = sounds;
            });
        }};
}

Template PlayerResultDestroyPopupPrefab() {
    return Template{"PlayerResultDestroyPopup", [](GameObject& popup) {
                        // Low on the screen, under the player's caption: the burst
                        // face in the close-up shows above both.
                        popup.SetLocalPosition({0, -612, 0});
                        popup.AddComponent<UiRect>(glm::vec2{960, 330});
                        AddImage(popup, kCream);
                        AddText(popup, "Text_result_destroy", {0, 105}, 58, kPink);
                        AddText(popup, "Text_result_class_get", {0, 30}, 54, kInk);
                        // The buttons hang below this base, so their paths start with
                        // "Image_button_base/".
                        GameObject& base = AddUi(popup, "Image_button_base", {900, 160}, {0, -80});
                        AddButton(base, "Button_continue", {400, 140}, {-215, 0}, kOrange,
                                  LocalText{"もう一度", "RETRY"}, 60);
                        AddButton(base, "Button_cancel", {400, 140}, {215, 0}, kGrey,
                                  LocalText{"タイトルへ", "TITLE"}, 60);
                        // Spans -300 to 300 and so covers parts of both buttons above. It is an
                        // alternative to that pair, yet all three are built active: whoever shows
                        // the popup has to hide those that don't apply.
                        AddButton(base, "Button_ok", {600, 140}, {0, 0}, kGrass,
                                  LocalText{"つぎのステージ", "NEXT STAGE"}, 60);
                    }};
}

Template PlayerResultTextPrefab() {
    return Template{
        "PlayerResultText", [](GameObject& result) {
            // Just under the burst face (player 2's, mirrored, just above it),
            // clear of the result popup; the match end places them again for
            // its mode. A caption catches no finger.
            result.SetLocalPosition({0, -300, 0});
            result.AddComponent<UiRect>(glm::vec2{700, 100}).raycastTarget = false;
            Text& label = result.AddComponent<Text>();
            label.fontSize = 64;
            label.outline = true;
            AddText(result, "Text_result", {0, -85}, 100, glm::vec4(1.0f)).outline = true;
        }};
}

} // namespace bopple
