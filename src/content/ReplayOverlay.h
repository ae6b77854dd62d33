#pragma once
// What lies over the game while a shared match is watched: a small "REPLAY"
// mark, a pane over the whole screen that takes the viewer's taps (so no tap
// reaches the pads), the offer a tap brings up (skip to the burst, or leave
// for the title), the result's PLAY button, and one line for a replay that
// cannot be played.
#include "platform/scene/Ref.h"
#include "text/LocalText.h"

namespace bopple {

class Button;
class GameObject;
class Text;

struct ReplayOverlay {
    Ref<GameObject> root;
    Ref<GameObject> mark;
    Ref<Button> pane;
    Ref<GameObject> offer;
    Ref<Button> skip;
    Ref<Button> leave;
    Ref<Button> play;
    Ref<GameObject> message;
    Ref<Text> messageText;
};

// Built under the canvas, last, so that it lies over everything; all hidden.
ReplayOverlay BuildReplayOverlay(GameObject& canvas);

// The desktop's line on the result screen naming the key that copies the
// match's replay code; hidden.
Ref<Text> BuildReplayCopyHint(GameObject& canvas);

namespace replay_text {
// One line each, short enough for the screen's width in either language.
inline constexpr LocalText kOtherVersion{"別のバージョンのリプレイです",
                                         "This replay comes from another version of the game"};
inline constexpr LocalText kDamaged{"リプレイのコードが壊れています",
                                    "This replay's code is cut short or changed"};
inline constexpr LocalText kMismatch{"リプレイが記録どおりに再生できません",
                                     "This replay did not play as it was recorded"};
inline constexpr LocalText kCopyKey{"R キー: この試合のリプレイのコードをコピー",
                                    "R: copy this match's replay code"};
inline constexpr LocalText kCopied{"リプレイのコードをコピーしました", "Replay code copied"};
} // namespace replay_text

} // namespace bopple
