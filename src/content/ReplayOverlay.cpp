/*
 * Builds the widgets laid over a watched match, plus a separate hint line, and returns Refs
 * through which the caller shows and fills them. Everything starts switched off, and no click
 * action is attached here. Siblings made later lie over earlier ones, so the full-screen pane
 * comes first and the buttons after it stay reachable.
 */
#include "content/ReplayOverlay.h"

#include "content/UiBuild.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bopple {

namespace {
constexpr glm::vec2 kScreen{1080, 1920};
} // namespace

ReplayOverlay BuildReplayOverlay(GameObject& canvas) {
    Scene& scene = canvas.GetScene();
    ReplayOverlay o;
    GameObject& root = scene.CreateObject("ReplayOverlay", &canvas);
    o.root = scene.RefTo(root);

    // The whole screen, see-through: the viewer's taps land here.
    GameObject& pane = AddUi(root, "Replay_pane", kScreen, {0, 0}, true);
    AddImage(pane, {0, 0, 0, 0}, ImageShape::Rectangle);
    o.pane = scene.RefTo(pane.AddComponent<Button>());

    // Positions run from the screen's centre: the left edge is at -400 - 110 = -510, 30 units
    // inside the screen's -540.
    GameObject& mark = AddUi(root, "Replay_mark", {220, 70}, {-400, 900});
    AddImage(mark, palette::kShade);
    Text& markText = AddText(mark, "Text", {0, 0}, 40, palette::kCream, "REPLAY");
    markText.outline = true;
    o.mark = scene.RefTo(mark);

    GameObject& offer = AddUi(root, "Replay_offer", {760, 420}, {0, 0});
    AddImage(offer, palette::kShade);
    // At y 95 and -95 the 150-high buttons leave a gap of 40 between them.
    o.skip = scene.RefTo(AddButton(offer, "Button_skip", {640, 150}, {0, 95}, palette::kOrange,
                                   LocalText{"バーストまで飛ばす", "SKIP TO THE BURST"}, 56));
    o.leave = scene.RefTo(AddButton(offer, "Button_leave", {640, 150}, {0, -95}, palette::kSky,
                                    LocalText{"タイトルへ", "TITLE"}, 56));
    offer.SetActive(false);
    o.offer = scene.RefTo(offer);

    // Where the result's TITLE button is.
    Button& play = AddButton(root, "Button_play", {560, 160}, {0, -600}, palette::kGrass,
                             LocalText{"プレイ", "PLAY"}, 64);
    play.Object().SetActive(false);
    o.play = scene.RefTo(play);

    GameObject& message = AddUi(root, "Replay_message", {1040, 120}, {0, 560});
    AddImage(message, palette::kShade);
    Text& line = AddText(message, "Text", {0, 0}, 40, palette::kCream, "");
    line.outline = true;
    // The text starts empty, so it must be filled before its box is shown.
    o.messageText = scene.RefTo(line);
    message.SetActive(false);
    o.message = scene.RefTo(message);

    // The offer, play button and message keep their own off switches: activating the root alone
    // brings up just the pane and the mark.
    root.SetActive(false);
    return o;
}

// Hangs on the canvas itself, so it can show while the overlay's root is off.
Ref<Text> BuildReplayCopyHint(GameObject& canvas) {
    Scene& scene = canvas.GetScene();
    // Above the banner, below the result's buttons.
    Text& hint = AddText(canvas, "Replay_copy_hint", {0, -740}, 36, palette::kCream, "");
    hint.outline = true;
    hint.Object().SetActive(false);
    return scene.RefTo(hint);
}

} // namespace bopple
