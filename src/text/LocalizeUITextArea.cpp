#include "text/LocalizeUITextArea.h"

#include "platform/scene/GameObject.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "text/MultiLanguage.h"

namespace bopple {

void LocalizeUITextArea::Awake() {
    // Only the Japanese and the English strings are shown; the others wait
    // for texts of their own.
    const LocalText texts{strJp, strEn};
    if (Text* text = Object().GetComponent<Text>())
        text->SetText(std::string(TextFor(texts, GetServices().device)));
}

} // namespace bopple
