#pragma once
// Finds the fonts the game writes with through fontconfig: a sans-serif face
// with Japanese glyphs for everything, and faces to fall back on for the few
// symbols the main one may lack ("★", "！", "×").
#include <optional>
#include <string>
#include <vector>

namespace bopple {

struct FontFile {
    std::string path;
    int index = 0; // the face within a collection (.ttc)
    std::string family;
};

struct FontSet {
    FontFile main;
    // Tried in order for a character the main face lacks.
    std::vector<FontFile> fallbacks;
    // Other faces with Japanese glyphs, best first: fontconfig cannot tell a
    // face with fixed-width Latin letters from a proportional one, so the
    // text raster measures and may choose one of these instead.
    std::vector<FontFile> alternatives;
};

// Characters a main face must have: hiragana and a kanji.
inline constexpr char32_t kJapaneseProbe[] = {U'あ', U'漢'};
// Characters the game's texts use that a fallback may have to supply.
inline constexpr char32_t kSymbolProbe[] = {U'★', U'！', U'×'};

// The best sans-serif face with Japanese glyphs, and fallbacks that cover the
// symbols it lacks. Nothing, with the reason in `error`, when no installed
// face has Japanese glyphs.
std::optional<FontSet> FindFonts(std::string& error);

// Whether the face in that file has a glyph for every one of the characters
// (fontconfig's own coverage data).
bool FontCovers(const FontFile& font, const std::vector<char32_t>& characters);

} // namespace bopple
