#pragma once
// The title's social buttons: share a screenshot, review the game, and the
// information button that opens the information popup.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace bopple {

class Button;

class SNSButtons : public Component {
public:
    Ref<Button> ShareButton;
    Ref<Button> ReviewButton;
    Ref<Button> InfoButton;

    // Shows or hides the information button.
    void ActivateInfoButton(bool on_off);
};

} // namespace bopple
