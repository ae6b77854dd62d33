// The fonts in the browser: there is no fontconfig, and the one face the
// game writes with is in the data file (FontPaths.h).
#include "platform/render/text/FontFinder.h"
#include "platform/render/text/FontPaths.h"

#include <SDL_ttf.h>

#include <filesystem>

namespace bopple {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& WellKnownFontFiles() {
    static const std::vector<std::string> files = {kWebFontPath};
    return files;
}

// The first path that is a regular file wins and later ones are not looked at. Only its presence
// is checked here; opening the face is left to whoever uses the set.
std::optional<FontSet> FontsFromFiles(const std::vector<std::string>& files, std::string& error) {
    for (const std::string& file : files) {
        // The error_code overload does not throw for a failed lookup, so such a path simply counts
        // as absent.
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(file, ignored))
            continue;
        FontSet set;
        set.main = {file, 0, std::filesystem::path(file).stem().string()};
        return set;
    }
    // For {a, b} this reads "no font file: a and the others not in the data file (bopple.data)".
    error = "no font file: " + std::string(files.empty() ? "none given" : files.front()) +
            (files.size() > 1 ? " and the others" : "") + " not in the data file (bopple.data)";
    return std::nullopt;
}

std::optional<FontSet> FindFonts(std::string& error, std::string* note,
                                 const std::vector<std::string>& files) {
    if (note)
        note->clear();
    return FontsFromFiles(files, error);
}

bool FontCovers(const FontFile& font, const std::vector<char32_t>& characters) {
    const bool started = TTF_WasInit() || TTF_Init() == 0;
    if (!started)
        return false;
    TTF_Font* face = TTF_OpenFontIndex(font.path.c_str(), 16, font.index);
    bool covers = face != nullptr;
    // A face that did not open leaves `covers` false, and the short circuit then keeps SDL_ttf
    // from being asked about a null face. An empty character list is covered by a face that opens.
    for (char32_t c : characters)
        covers = covers && TTF_GlyphIsProvided32(face, static_cast<Uint32>(c)) != 0;
    if (face)
        TTF_CloseFont(face);
    return covers;
}

} // namespace bopple
