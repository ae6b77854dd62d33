#include "text/LocalizeUITextArea.h"

#include "platform/scene/GameObject.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

#include <map>

namespace bopple {

void LocalizeUITextArea::Awake() {
    enum class SystemLanguage { English, Japanese };
    const std::map<SystemLanguage, std::string> byLanguage = {
        {SystemLanguage::English, strEn},
        {SystemLanguage::Japanese, strJp},
    };
    const SystemLanguage system =
        GetServices().device.IsJapanese() ? SystemLanguage::Japanese : SystemLanguage::English;
    auto it = byLanguage.find(system);
    const std::string& chosen = it != byLanguage.end() ? it->second : strEn;
    if (Text* text = Object().GetComponent<Text>())
        text->SetText(chosen);
}

} // namespace bopple
