#pragma once
#include <cstdint>

namespace bopple {

// A language of the texts; 0..1 is also the index of its text in an entry.
// NON means: decide by the device's system language.
enum class LanguageType : std::int32_t {
    NON = -1,
    Japanese = 0,
    English = 1,
    MAX_LANGUAGE = 2,
};

// The languages the game has texts in: every text holds this many, in
// LanguageType order (Japanese, English). A language beyond them shows English.
inline constexpr int kTextLanguages = 2;
inline constexpr LanguageType kFallbackLanguage = LanguageType::English;

} // namespace bopple
