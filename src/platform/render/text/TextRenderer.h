#pragma once
// Text as GL textures: finds the fonts (fontconfig), rasterises strings at the
// pixel size they take on screen (SDL2_ttf) and keeps the textures in a small
// least-recently-used cache keyed by (string, pixel size, outline), so that an
// unchanged text is uploaded once and a text whose on-screen size changes is
// rasterised afresh and stays crisp.
//
// Each texture is two channels: the fill's coverage in red, the outline
// ring's in green. Needs a current GL context from Ready to destruction.
//
// Big texts may be rasterised on a worker thread instead (RasteriseBigAside):
// until such a texture is made, the same text at another size stands in.
#include "platform/render/text/FontFinder.h"
#include "platform/render/text/TextRaster.h"
#include "platform/render/text/TextRasterWorker.h"

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bopple {

struct TextTexture {
    unsigned int texture = 0;
    int width = 0;       // pixels, margin included
    int height = 0;      // pixels, margin included
    int margin = 0;      // the outline's width around the fill
    float middle = 0.0f; // the text's visual middle, pixels from the top
    int pixelSize = 0;   // the pixels to the em it was rasterised at
};

// The next mipmap level of a two-channel picture, as GL sizes it (each side
// halved, rounded down, at least 1): each pixel the rounded mean of a 2 x 2
// block; an odd last row or column is left out, and a side of 1 is counted
// twice.
std::vector<unsigned char> HalveTwoChannels(const std::vector<unsigned char>& pixels, int width,
                                            int height);

class TextRenderer {
public:
    static constexpr std::size_t kDefaultCapacity = 256;
    // From this size up a text is rasterised aside, once that is asked for.
    static constexpr int kAsidePixels = 144;

    explicit TextRenderer(std::size_t capacity = kDefaultCapacity);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Finds and opens the fonts (FindFonts: fontconfig, then `files`). False
    // with the reason in `error`; `note` says when fontconfig had none.
    bool Ready(std::string& error, std::string* note = nullptr,
               const std::vector<std::string>& files = WellKnownFontFiles());
    TextRaster& Raster() { return raster_; }

    // From now on, texts of kAsidePixels and more are rasterised on a worker
    // thread. False before Ready and on the web, which runs on one thread:
    // every text is then rasterised where it is asked for, as before.
    bool RasteriseBigAside();
    bool RasterisesAside() const { return worker_.Running() && !asideFailed_; }

    // The texture for the string, made on first use. Nullptr for an empty
    // string (nothing to draw) or before Ready. The pointer holds until the
    // next Get, which may drop the oldest texture.
    //
    // A big text asked for while texts are rasterised aside is made on the
    // worker; until it is, this gives the same string and outline at the
    // size nearest to the one asked for that it has (check `pixelSize`), or
    // nullptr. A Get after it is done gives it.
    const TextTexture* Get(std::string_view text, int pixelSize, int outline);
    // Waits until every text asked for aside is done, at most `limit`; false
    // if that was not enough. For tests.
    bool WaitForAside(std::chrono::milliseconds limit);

    // The outline ring's width for text of that pixel size.
    static int OutlineFor(int pixelSize);

    // How many textures have been made since start (each one an upload).
    std::size_t TexturesMade() const { return made_; }
    std::size_t CachedCount() const { return entries_.size(); }
    std::size_t Capacity() const { return capacity_; }

private:
    struct Key {
        std::string_view text;
        int pixelSize = 0;
        int outline = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::string text; // the key's text points here
        int pixelSize = 0;
        int outline = 0;
        TextTexture texture;
    };

    TextTexture Upload(const TextBitmap& bitmap,
                       const std::vector<std::vector<unsigned char>>& levels);
    const TextTexture* Keep(std::string_view text, int pixelSize, int outline, TextTexture texture);
    // Uploads what the worker has done.
    void TakeAside();
    // The cached texture of `text` with or without an outline nearest in
    // size to `pixelSize`, the bigger of two as near; nullptr if none.
    const TextTexture* Nearest(std::string_view text, int pixelSize, bool outlined);

    TextRaster raster_;
    std::size_t capacity_;
    // Most recently used first; list nodes never move, so keys stay valid.
    std::list<Entry> entries_;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    std::size_t made_ = 0;
    // The texts asked of the worker and not taken back yet.
    std::vector<TextJob> aside_;
    bool asideFailed_ = false;
    TextRasterWorker worker_;
};

} // namespace bopple
