#pragma once
// One text of the game in each of its languages, in LanguageType order. A
// text is made with exactly one string per language, so a language added to
// the game is a compile error at every text that does not have it yet. A
// text views its strings: they outlive it (literals, or strings it is made of).
#include "text/LanguageType.h"

#include <array>
#include <concepts>
#include <string_view>

namespace bopple {

struct LocalText {
    template <class... S>
    requires(sizeof...(S) == kTextLanguages && (std::convertible_to<const S&, std::string_view> &&
                                                ...)) constexpr LocalText(const S&... s)
        : text{std::string_view(s)...} {}

    // The text in `language`; a language without texts gets the fallback's.
    constexpr std::string_view In(LanguageType language) const {
        const int i = static_cast<int>(language);
        return text[static_cast<std::size_t>(
            i >= 0 && i < kTextLanguages ? i : static_cast<int>(kFallbackLanguage))];
    }

    std::array<std::string_view, kTextLanguages> text;
};

} // namespace bopple
