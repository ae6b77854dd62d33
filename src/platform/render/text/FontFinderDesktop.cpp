/*
 * Chooses font files by the characters they cover, as told by fontconfig's patterns and character
 * sets. FindFonts first goes through the sorted list of installed faces, and turns to a list of
 * paths, queried file by file, when that gives nothing. Both ways pick a main face by the Japanese
 * probe characters, then look for a fallback for each symbol it lacks. Character sets belong to
 * their patterns, so the patterns are destroyed only after the last lookup.
 */
#include "platform/render/text/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <iterator>

namespace bopple {

namespace {

// A missing character set covers nothing. The range is half open, so a single character is passed
// as its address and the address plus one.
bool HasAll(FcCharSet* charset, const char32_t* begin, const char32_t* end) {
    if (!charset)
        return false;
    for (const char32_t* c = begin; c != end; ++c)
        if (!FcCharSetHasChar(charset, static_cast<FcChar32>(*c)))
            return false;
    return true;
}

// Only the path is required; a missing index stays 0 and a missing family stays empty. The strings
// are copied because fontconfig's own go away with the pattern.
std::optional<FontFile> FileOf(FcPattern* pattern) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    FontFile font;
    font.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) == FcResultMatch)
        font.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch && family)
        font.family = reinterpret_cast<const char*>(family);
    return font;
}

// The set is borrowed from the pattern: the caller must not destroy it, nor use it once the
// pattern is gone.
FcCharSet* CharsetOf(FcPattern* pattern) {
    FcCharSet* charset = nullptr;
    return FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) == FcResultMatch ? charset
                                                                                  : nullptr;
}

// The installed faces, best first for sans-serif Japanese text.
FcFontSet* SortedFaces(FcConfig* config) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    if (!pattern)
        return nullptr;
    // The sort expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. Trimming would drop faces that add no new characters to earlier
    // ones, and with them possible alternatives. The caller owns the returned set.
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    return sorted;
}

// fontconfig's choice: the best face with Japanese glyphs and fallbacks for
// the symbols it lacks.
std::optional<FontSet> FindFontsWithFontconfig(std::string& error) {
    if (!FcInit()) {
        error = "fontconfig could not be initialised";
        return std::nullopt;
    }
    FcConfig* config = FcConfigGetCurrent();
    FcFontSet* sorted = SortedFaces(config);
    if (!sorted || sorted->nfont == 0) {
        if (sorted)
            FcFontSetDestroy(sorted);
        error = "fontconfig lists no fonts (install fonts-vlgothic)";
        return std::nullopt;
    }

    std::optional<FontSet> found;
    // Path and index together identify a face, since the faces of a collection share one path.
    // Until a main face is chosen, nothing counts as known.
    auto known = [&](const FontFile& file) {
        if (!found)
            return false;
        auto same = [&](const FontFile& f) {
            return f.path == file.path && f.index == file.index;
        };
        if (same(found->main))
            return true;
        for (const auto* list : {&found->fallbacks, &found->alternatives})
            for (const FontFile& f : *list)
                if (same(f))
                    return true;
        return false;
    };
    FcCharSet* mainChars = nullptr;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* face = sorted->fonts[i];
        if (!HasAll(CharsetOf(face), std::begin(kJapaneseProbe), std::end(kJapaneseProbe)))
            continue;
        std::optional<FontFile> file = FileOf(face);
        if (!file || known(*file))
            continue;
        // The list runs best first, so the first face that covers the probe becomes the main one
        // and later ones keep their order as alternatives.
        if (!found) {
            found = FontSet{*file, {}, {}};
            // This points into a pattern of the sorted set, which therefore has to outlive the
            // symbol search below.
            mainChars = CharsetOf(face);
        } else {
            found->alternatives.push_back(*file);
        }
    }
    // One fallback for each symbol the main face lacks.
    if (found)
        for (char32_t symbol : kSymbolProbe) {
            if (HasAll(mainChars, &symbol, &symbol + 1))
                continue;
            for (int i = 0; i < sorted->nfont; ++i) {
                if (!HasAll(CharsetOf(sorted->fonts[i]), &symbol, &symbol + 1))
                    continue;
                std::optional<FontFile> fallback = FileOf(sorted->fonts[i]);
                // A face already in the set, as an alternative or as the fallback for an earlier
                // symbol, is not added again. The search for this symbol ends here either way.
                if (fallback && !known(*fallback))
                    found->fallbacks.push_back(*fallback);
                break;
            }
        }
    FcFontSetDestroy(sorted);
    if (!found)
        error = "no installed font has Japanese glyphs (install fonts-vlgothic)";
    return found;
}

} // namespace

const std::vector<std::string>& WellKnownFontFiles() {
    // Built on the first call and kept, so the returned reference stays valid. The order is the
    // order of preference.
    static const std::vector<std::string> files = {
        // Japanese (Debian and Ubuntu, Fedora, Arch).
        "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf",
        "/usr/share/fonts/vlgothic/VL-PGothic-Regular.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
        "/usr/share/fonts/truetype/takao-gothic/TakaoPGothic.ttf",
        "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
        // Latin only: English texts and the symbols.
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    };
    return files;
}

std::optional<FontSet> FontsFromFiles(const std::vector<std::string>& files, std::string& error) {
    struct Face {
        FontFile file;
        FcPattern* pattern;
    };
    std::vector<Face> faces;
    for (const std::string& path : files) {
        int count = 0;
        // A path that is absent or cannot be read as a font gives null and drops out here. Only
        // face 0 of a collection is looked at.
        FcPattern* pattern =
            FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
        if (!pattern)
            continue;
        std::optional<FontFile> file = FileOf(pattern);
        faces.push_back({file ? *file : FontFile{path, 0, {}}, pattern});
    }
    std::optional<FontSet> found;
    FcCharSet* mainChars = nullptr;
    // The first pass takes only a face with Japanese glyphs, the second takes any. So a Japanese
    // face listed after a Latin one still wins, and the Latin one leads only when no file has the
    // probe characters.
    for (bool japanese : {true, false})
        for (const Face& face : faces)
            if (!found && (!japanese || HasAll(CharsetOf(face.pattern), std::begin(kJapaneseProbe),
                                               std::end(kJapaneseProbe)))) {
                found = FontSet{face.file, {}, {}};
                mainChars = CharsetOf(face.pattern);
            }
    if (found)
        for (char32_t symbol : kSymbolProbe) {
            if (HasAll(mainChars, &symbol, &symbol + 1))
                continue;
            for (const Face& face : faces)
                if (HasAll(CharsetOf(face.pattern), &symbol, &symbol + 1) &&
                    face.file.path != found->main.path) {
                    // The path alone is enough to compare, as each file gives only one face. One
                    // fallback may serve several symbols and is listed once.
                    const bool listed =
                        std::any_of(found->fallbacks.begin(), found->fallbacks.end(),
                                    [&](const FontFile& f) { return f.path == face.file.path; });
                    if (!listed)
                        found->fallbacks.push_back(face.file);
                    break;
                }
        }
    // Freed only now, because mainChars and the lookups above read from these patterns.
    for (const Face& face : faces)
        FcPatternDestroy(face.pattern);
    if (!found)
        error = "none of the " + std::to_string(files.size()) + " well-known font files is there";
    return found;
}

// When fontconfig succeeds, neither `note` nor `error` is touched. When the files step in,
// fontconfig's reason goes into `note` and `error` stays as it was; when both fail, `error` joins
// the two reasons.
std::optional<FontSet> FindFonts(std::string& error, std::string* note,
                                 const std::vector<std::string>& files) {
    std::string why;
    std::optional<FontSet> found = FindFontsWithFontconfig(why);
    if (found)
        return found;
    std::string filesWhy;
    found = FontsFromFiles(files, filesWhy);
    if (!found) {
        error = why + "; " + filesWhy;
        return std::nullopt;
    }
    if (note) {
        *note = why + "; writing with " + found->main.path;
        // The font set carries no character data, so the file is read once more to find out.
        if (!FontCovers(found->main, {std::begin(kJapaneseProbe), std::end(kJapaneseProbe)}))
            *note += ", which has no Japanese glyphs";
    }
    return found;
}

// Reads the face at the font's index from its file on each call. A file that cannot be read covers
// nothing, even for an empty list of characters.
bool FontCovers(const FontFile& font, const std::vector<char32_t>& characters) {
    int count = 0;
    FcBlanks* blanks = nullptr;
    FcPattern* face = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(font.path.c_str()),
                                      font.index, blanks, &count);
    if (!face)
        return false;
    // Worked out before the pattern is destroyed, since the character set goes with it.
    const bool covers =
        HasAll(CharsetOf(face), characters.data(), characters.data() + characters.size());
    FcPatternDestroy(face);
    return covers;
}

} // namespace bopple
