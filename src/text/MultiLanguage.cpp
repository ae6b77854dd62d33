#include "text/MultiLanguage.h"

#include "platform/device/Device.h"

namespace bopple {

namespace {

// The device languages that have texts of their own, by language code.
struct DeviceLanguage {
    std::string_view code;
    LanguageType language;
};
constexpr DeviceLanguage kDeviceLanguages[] = {
    {"ja", LanguageType::Japanese},
    {"en", LanguageType::English},
};

// "ja", "ja_JP" and "ja-JP" are `code` "ja"; "jav" is not.
bool IsCode(const std::string& language, std::string_view code) {
    return language.rfind(code, 0) == 0 &&
           (language.size() == code.size() || language[code.size()] == '_' ||
            language[code.size()] == '-');
}

} // namespace

LanguageType ShownLanguage(const Device& device) {
    for (const DeviceLanguage& d : kDeviceLanguages)
        if (IsCode(device.Language(), d.code))
            return d.language;
    return kFallbackLanguage;
}

std::string_view TextFor(const LocalText& text, const Device& device) {
    return text.In(ShownLanguage(device));
}

std::string MultiLanguage::GetText(std::string_view ID, LanguageType type) const {
    for (const TextResources& entry : resources) {
        if (entry.ID != ID)
            continue;
        int index = static_cast<int>(type == LanguageType::NON ? ShownLanguage(device_) : type);
        // A language the entry has no text for gets the fallback's.
        if (index < 0 || index >= static_cast<int>(entry.Text.size()))
            index = static_cast<int>(kFallbackLanguage);
        if (index >= static_cast<int>(entry.Text.size()))
            return kTextNotFound;
        return entry.Text[static_cast<std::size_t>(index)];
    }
    return kTextNotFound;
}

} // namespace bopple
