#pragma once
// The text lookup: texts by id, in the language asked for or, for NON, in
// Japanese on a Japanese device and in English everywhere else.
#include "text/LanguageType.h"
#include "text/LocalText.h"
#include "text/TextResources.h"

#include <string>
#include <string_view>
#include <vector>

namespace bopple {

class Device;

class MultiLanguage {
public:
    static constexpr const char* kTextNotFound = "Text Not Found!！";

    explicit MultiLanguage(const Device& device) : device_(device) {}

    void SetResources(std::vector<TextResources> resource) { resources = std::move(resource); }
    std::string GetText(std::string_view ID, LanguageType type) const;

    std::vector<TextResources> resources;

private:
    const Device& device_;
};

// The language the game shows its texts in on this device: the one place that
// reads the device's language. Japanese on a Japanese device ("ja", with or
// without a region), English everywhere else.
LanguageType ShownLanguage(const Device& device);

// `text` in the device's language.
std::string_view TextFor(const LocalText& text, const Device& device);

// The game's texts, in table order.
std::vector<TextResources> GameTextTable();

} // namespace bopple
