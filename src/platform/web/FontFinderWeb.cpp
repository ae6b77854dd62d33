// The fonts in the browser: the one face shipped in the data file.
#include "platform/render/text/FontFinder.h"
#include "platform/render/text/FontPaths.h"

#include <SDL_ttf.h>

#include <filesystem>

namespace bopple {

std::optional<FontSet> FindFonts(std::string& error) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(kWebFontPath, ignored)) {
        error = std::string("the font ") + kWebFontPath + " is not in the data file (bopple.data)";
        return std::nullopt;
    }
    FontSet set;
    set.main = {kWebFontPath, 0, "VL PGothic"};
    return set;
}

bool FontCovers(const FontFile& font, const std::vector<char32_t>& characters) {
    const bool started = TTF_WasInit() || TTF_Init() == 0;
    if (!started)
        return false;
    TTF_Font* face = TTF_OpenFontIndex(font.path.c_str(), 16, font.index);
    bool covers = face != nullptr;
    for (char32_t c : characters)
        covers = covers && TTF_GlyphIsProvided32(face, static_cast<Uint32>(c)) != 0;
    if (face)
        TTF_CloseFont(face);
    return covers;
}

} // namespace bopple
