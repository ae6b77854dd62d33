#pragma once
// Turns a string into coverage bitmaps with SDL2_ttf: the main face for
// everything it has, a fallback face for the symbols it lacks, lines split at
// '\n'. The bitmap holds two bytes a pixel: the fill's coverage and the
// outline's (a ring `outline` pixels wide around the glyphs, drawn behind the
// fill in dark ink).
#include "platform/render/text/FontFinder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace bopple {

struct TextBitmap {
    int width = 0;
    int height = 0;
    // The margin around the fill on every side (the outline's width).
    int margin = 0;
    // Where the eye puts the middle of the text, in pixels from the top: half
    // a capital's height above the baseline (the middle of the lines for
    // several). Texts are centred on this, not on their line boxes.
    float middle = 0.0f;
    // Two bytes a pixel, rows from the top: fill coverage, outline coverage.
    std::vector<std::uint8_t> coverage;

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t Fill(int x, int y) const { return coverage[Index(x, y)]; }
    std::uint8_t Outline(int x, int y) const { return coverage[Index(x, y) + 1]; }

private:
    std::size_t Index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
               2;
    }
};

class TextRaster {
public:
    TextRaster() = default;
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // Opens the faces (the main one must open; a fallback that does not is
    // left out). False with the reason in `error`.
    bool Open(const FontSet& fonts, std::string& error);
    bool IsOpen() const { return !faces_.empty(); }
    const FontSet& Fonts() const { return fonts_; }

    // Whether the main face has a glyph for the character.
    bool MainHasGlyph(char32_t c) const;
    // Whether the main face or a fallback has it.
    bool CanDraw(char32_t c) const;

    // The string at `pixelSize` pixels to the em, with an outline ring of
    // `outline` pixels (0: none). Empty for an empty string.
    TextBitmap Render(std::string_view utf8, int pixelSize, int outline);

private:
    struct Face {
        _TTF_Font* font = nullptr;
        int size = 0;
        int outline = 0;
    };
    struct Run {
        std::size_t face = 0;
        std::string text;
        int x = 0; // pen position of the run's fill, pixels from the line's left
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };

    std::size_t FaceFor(char32_t c) const;
    void Prepare(Face& face, int size, int outline);
    std::vector<Line> Layout(std::string_view utf8, int pixelSize);
    void Blit(TextBitmap& bitmap, Face& face, const std::string& text, int x, int y, int channel);

    FontSet fonts_;
    std::vector<Face> faces_; // the main face first
    bool ttfStarted_ = false;
};

} // namespace bopple
