#include "social/SNSButtons.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace bopple {

void SNSButtons::ActivateInfoButton(bool on_off) {
    if (Button* info = InfoButton.Get())
        info->Object().SetActive(on_off);
}

} // namespace bopple
