#include "text/MultiLanguage.h"

#include "platform/device/Device.h"

namespace bopple {

std::string MultiLanguage::GetText(std::string_view ID, LanguageType type) const {
    for (const TextResources& entry : resources) {
        if (entry.ID != ID)
            continue;
        int index = static_cast<int>(type);
        if (type == LanguageType::NON)
            index = device_.IsJapanese() ? static_cast<int>(LanguageType::Japanese)
                                         : static_cast<int>(LanguageType::English);
        // Entries hold Japanese and English only: any other language gets English.
        if (index < 0 || index >= static_cast<int>(entry.Text.size()))
            index = static_cast<int>(LanguageType::English);
        if (index >= static_cast<int>(entry.Text.size()))
            return kTextNotFound;
        return entry.Text[static_cast<std::size_t>(index)];
    }
    return kTextNotFound;
}

} // namespace bopple
