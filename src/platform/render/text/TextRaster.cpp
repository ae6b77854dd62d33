#include "platform/render/text/TextRaster.h"

#include "platform/render/text/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>

namespace bopple {

namespace {

// Every game text is set in the bold cut: chunky, friendly and easy to read
// on a small screen.
constexpr int kStyle = TTF_STYLE_BOLD;
// The size faces open at; each render sets the size it needs.
constexpr int kOpenSize = 32;

// Whether "i" and "W" differ in width: a face with fixed-width Latin letters
// spaces English words out like a typewriter.
bool HasProportionalLatin(TTF_Font* font) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, narrow = 0, wide = 0;
    if (TTF_GlyphMetrics32(font, U'i', &minX, &maxX, &minY, &maxY, &narrow) != 0 ||
        TTF_GlyphMetrics32(font, U'W', &minX, &maxX, &minY, &maxY, &wide) != 0)
        return false;
    return narrow != wide;
}

// FreeType's faces of one library may be used on several threads at once,
// but opened and closed on one at a time; SDL_ttf's start and stop count
// with a plain integer.
std::mutex& FaceMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

TextRaster::~TextRaster() {
    std::lock_guard<std::mutex> lock(FaceMutex());
    for (Face& face : faces_)
        TTF_CloseFont(face.font);
    if (ttfStarted_)
        TTF_Quit();
}

bool TextRaster::Open(const FontSet& fonts, std::string& error) {
    std::lock_guard<std::mutex> lock(FaceMutex());
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf could not start: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
    auto open = [](const FontFile& file) {
        return TTF_OpenFontIndex(file.path.c_str(), kOpenSize, file.index);
    };
    // The Japanese faces in fontconfig's order; the first that opens with
    // proportional Latin letters leads, the others stand behind it.
    std::vector<FontFile> japanese{fonts.main};
    japanese.insert(japanese.end(), fonts.alternatives.begin(), fonts.alternatives.end());
    std::vector<std::pair<FontFile, TTF_Font*>> opened;
    for (const FontFile& file : japanese)
        if (TTF_Font* font = open(file))
            opened.emplace_back(file, font);
    if (opened.empty()) {
        error = "font " + fonts.main.path + " could not be opened: " + TTF_GetError();
        return false;
    }
    std::size_t lead = 0;
    for (std::size_t i = 0; i < opened.size(); ++i)
        if (HasProportionalLatin(opened[i].second)) {
            lead = i;
            break;
        }
    std::rotate(opened.begin(), opened.begin() + static_cast<std::ptrdiff_t>(lead),
                opened.begin() + static_cast<std::ptrdiff_t>(lead) + 1);
    fonts_ = FontSet{opened.front().first, {}, {}};
    for (std::size_t i = 0; i < opened.size(); ++i) {
        faces_.push_back({opened[i].second, kOpenSize, 0});
        if (i > 0)
            fonts_.alternatives.push_back(opened[i].first);
    }
    // The symbol fallbacks go before the other Japanese faces.
    std::size_t at = 1;
    for (const FontFile& file : fonts.fallbacks)
        if (TTF_Font* font = open(file)) {
            fonts_.fallbacks.push_back(file);
            faces_.insert(faces_.begin() + static_cast<std::ptrdiff_t>(at++), {font, kOpenSize, 0});
        }
    for (Face& face : faces_) {
        TTF_SetFontStyle(face.font, kStyle);
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    }
    return true;
}

bool TextRaster::MainHasGlyph(char32_t c) const {
    return !faces_.empty() && TTF_GlyphIsProvided32(faces_.front().font, c) != 0;
}

bool TextRaster::CanDraw(char32_t c) const {
    for (const Face& face : faces_)
        if (TTF_GlyphIsProvided32(face.font, c))
            return true;
    return false;
}

std::size_t TextRaster::FaceFor(char32_t c) const {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (TTF_GlyphIsProvided32(faces_[i].font, c))
            return i;
    return 0; // the main face's missing-glyph box
}

void TextRaster::Prepare(Face& face, int size, int outline) {
    // Each change empties the face's glyph cache: change only what differs.
    if (face.size != size) {
        TTF_SetFontSize(face.font, size);
        face.size = size;
    }
    if (face.outline != outline) {
        TTF_SetFontOutline(face.font, outline);
        face.outline = outline;
    }
}

std::vector<TextRaster::Line> TextRaster::Layout(std::string_view utf8, int pixelSize) {
    std::vector<Line> lines(1);
    const std::vector<Utf8Char> chars = DecodeUtf8(utf8);
    std::size_t runFace = 0;
    std::string run;
    auto endRun = [&] {
        if (run.empty())
            return;
        Face& face = faces_[runFace];
        Prepare(face, pixelSize, 0);
        int w = 0, h = 0;
        TTF_SizeUTF8(face.font, run.c_str(), &w, &h);
        Line& line = lines.back();
        line.runs.push_back({runFace, run, line.width});
        line.width += w;
        run.clear();
    };
    for (const Utf8Char& c : chars) {
        if (c.code == U'\n') {
            endRun();
            lines.emplace_back();
            continue;
        }
        if (c.code == U'\r')
            continue;
        const std::size_t face = FaceFor(c.code);
        if (face != runFace)
            endRun();
        runFace = face;
        // A malformed byte is drawn as U+FFFD.
        if (c.code == 0xFFFD && c.length == 1)
            run += "\xEF\xBF\xBD";
        else
            run.append(utf8.substr(c.offset, c.length));
    }
    endRun();
    return lines;
}

void TextRaster::Blit(TextBitmap& bitmap, Face& face, const std::string& text, int x, int y,
                      int channel) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face.font, text.c_str(), white);
    if (!surface)
        return;
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel == 4 && format->Amask != 0) {
        for (int sy = 0; sy < surface->h; ++sy) {
            const int ty = y + sy;
            if (ty < 0 || ty >= bitmap.height)
                continue;
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(surface->pixels) + sy * surface->pitch);
            for (int sx = 0; sx < surface->w; ++sx) {
                const int tx = x + sx;
                if (tx < 0 || tx >= bitmap.width)
                    continue;
                const auto alpha =
                    static_cast<std::uint8_t>((row[sx] & format->Amask) >> format->Ashift);
                std::uint8_t& cell =
                    bitmap.coverage[(static_cast<std::size_t>(ty) * bitmap.width + tx) * 2 +
                                    static_cast<std::size_t>(channel)];
                cell = std::max(cell, alpha);
            }
        }
    }
    SDL_FreeSurface(surface);
}

TextBitmap TextRaster::Render(std::string_view utf8, int pixelSize, int outline) {
    TextBitmap bitmap;
    if (faces_.empty() || utf8.empty() || pixelSize <= 0)
        return bitmap;
    outline = std::max(outline, 0);
    const std::vector<Line> lines = Layout(utf8, pixelSize);
    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    if (widest <= 0)
        return bitmap;

    Face& main = faces_.front();
    Prepare(main, pixelSize, 0);
    const int lineSkip = TTF_FontLineSkip(main.font);
    const int lineHeight = TTF_FontHeight(main.font);
    const int mainAscent = TTF_FontAscent(main.font);

    bitmap.margin = outline;
    bitmap.width = widest + 2 * outline;
    bitmap.height = lineSkip * static_cast<int>(lines.size() - 1) + lineHeight + 2 * outline;
    int minX = 0, maxX = 0, minY = 0, capHeight = 0, advance = 0;
    if (TTF_GlyphMetrics32(main.font, U'H', &minX, &maxX, &minY, &capHeight, &advance) != 0)
        capHeight = (mainAscent * 7) / 10;
    bitmap.middle = static_cast<float>(outline + mainAscent) -
                    0.5f * static_cast<float>(capHeight) +
                    0.5f * static_cast<float>(lineSkip * static_cast<int>(lines.size() - 1));
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height * 2, 0);

    // How far each face's top sits below the main face's, so that the
    // baselines line up.
    std::vector<int> drop(faces_.size(), 0);
    for (std::size_t i = 1; i < faces_.size(); ++i) {
        Prepare(faces_[i], pixelSize, 0);
        drop[i] = mainAscent - TTF_FontAscent(faces_[i].font);
    }

    // Fills first, then outlines: each face's outline setting changes once.
    // Lines shorter than the widest are centred.
    for (int pass = 0; pass < (outline > 0 ? 2 : 1); ++pass) {
        const int ring = pass == 0 ? 0 : outline;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const int indent = (widest - lines[l].width) / 2;
            for (const Run& run : lines[l].runs) {
                Face& face = faces_[run.face];
                Prepare(face, pixelSize, ring);
                const int x = outline + indent + run.x - ring;
                const int y = outline + static_cast<int>(l) * lineSkip + drop[run.face] - ring;
                Blit(bitmap, face, run.text, x, y, pass);
            }
        }
    }
    return bitmap;
}

} // namespace bopple
