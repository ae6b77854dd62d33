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

// Font files that are where the usual Linux distributions install them, best
// first: faces with Japanese glyphs, then Latin ones. Tried in turn when
// fontconfig finds nothing (no configuration, or one that lists no fonts).
const std::vector<std::string>& WellKnownFontFiles();

// The best sans-serif face with Japanese glyphs, and fallbacks that cover the
// symbols it lacks: fontconfig's choice, or else the first of `files` that
// exists (one with Japanese glyphs if any has them), with `note` saying why
// and which. Nothing, with the reason in `error`, when neither gives a font.
std::optional<FontSet> FindFonts(std::string& error, std::string* note = nullptr,
                                 const std::vector<std::string>& files = WellKnownFontFiles());

// The fonts among `files` alone: the first that exists with Japanese glyphs
// (or else the first that exists at all) as the main face, and fallbacks for
// the symbols it lacks. Nothing, with the reason in `error`, when none exists.
std::optional<FontSet> FontsFromFiles(const std::vector<std::string>& files, std::string& error);

// Whether the face in that file has a glyph for every one of the characters
// (fontconfig's own coverage data).
bool FontCovers(const FontFile& font, const std::vector<char32_t>& characters);

} // namespace bopple
