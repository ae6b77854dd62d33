#include "platform/render/text/TextRenderer.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace bopple {

// At least 1, because Keep reads the last entry once the cache is full, and with a capacity of 0
// that would be an empty list.
TextRenderer::TextRenderer(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

TextRenderer::~TextRenderer() {
    for (Entry& entry : entries_)
        if (entry.texture.texture)
            glDeleteTextures(1, &entry.texture.texture);
}

bool TextRenderer::Ready(std::string& error, std::string* note,
                         const std::vector<std::string>& files) {
    if (raster_.IsOpen())
        return true;
    const std::optional<FontSet> fonts = FindFonts(error, note, files);
    return fonts && raster_.Open(*fonts, error);
}

std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    // Size and outline are mixed in one after the other, so that the same string at several sizes
    // spreads over the buckets.
    h ^= static_cast<std::size_t>(k.pixelSize) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.outline) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    return h;
}

std::vector<unsigned char> HalveTwoChannels(const std::vector<unsigned char>& pixels, int width,
                                            int height) {
    const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
    std::vector<unsigned char> half(static_cast<std::size_t>(halfWidth) * halfHeight * 2);
    const auto at = [&](int x, int y, int channel) {
        // Clamping matters only for a side of 1, where 2 * x + 1 would read past the end.
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return static_cast<int>(pixels[(static_cast<std::size_t>(y) * width + x) * 2 + channel]);
    };
    for (int y = 0; y < halfHeight; ++y)
        for (int x = 0; x < halfWidth; ++x)
            for (int c = 0; c < 2; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: a picture one row high with 10 and 20 side by side
                // sums to 60, and 62 / 4 gives 15.
                half[(static_cast<std::size_t>(y) * halfWidth + x) * 2 + c] =
                    static_cast<unsigned char>((sum + 2) / 4);
            }
    return half;
}

int TextRenderer::OutlineFor(int pixelSize) {
    // About 5.5 % of the size, rounded: 144 pixels give 7.92, so 8; 10 pixels give 0.55, so 1.
    // Tiny texts still get a ring of 1.
    return std::max(1, static_cast<int>(0.055f * static_cast<float>(pixelSize) + 0.5f));
}

TextTexture TextRenderer::Upload(const TextBitmap& bitmap,
                                 const std::vector<std::vector<unsigned char>>& levels) {
    TextTexture t;
    t.width = bitmap.width;
    t.height = bitmap.height;
    t.margin = bitmap.margin;
    t.middle = bitmap.middle;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Rows are packed at two bytes a texel. At width 3 a row is 6 bytes, where GL's default
    // alignment of 4 would step 8 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Mipmaps keep a text that shrinks in an animation smooth. They are
    // averaged on the CPU (TextMipLevels) rather than by glGenerateMipmap:
    // Mesa's software driver builds shaders for that on first use, which
    // would hold up the first screen with text by a tenth of a second.
    int width = bitmap.width, height = bitmap.height;
    for (std::size_t index = 0; index < levels.size(); ++index) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(index), GL_RG8, width, height, 0, GL_RG,
                     GL_UNSIGNED_BYTE, levels[index].data());
        // Must halve just as HalveTwoChannels does, or the sizes given to GL would not match the
        // level's data.
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    // Names the last level supplied, so that GL does not count the texture as incomplete for want
    // of further ones.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // UiRenderer also compares this count to notice that an upload has changed the bound texture.
    ++made_;
    return t;
}

bool TextRenderer::RasteriseBigAside() {
    return raster_.IsOpen() && worker_.Start(raster_.Fonts());
}

bool TextRenderer::WaitForAside(std::chrono::milliseconds limit) {
    // True at once when no worker runs. Waiting uploads nothing; the next Get with a text does
    // that.
    return !worker_.Running() || worker_.WaitUntilIdle(limit);
}

const TextTexture* TextRenderer::Get(std::string_view text, int pixelSize, int outline) {
    if (text.empty() || !raster_.IsOpen())
        return nullptr;
    // Only while the worker has texts of ours is there anything to take.
    if (!aside_.empty())
        TakeAside();
    const Key key{text, pixelSize, outline};
    if (auto found = index_.find(key); found != index_.end()) {
        // Splicing moves the node without invalidating its iterator, so the index needs no update.
        entries_.splice(entries_.begin(), entries_, found->second);
        const TextTexture& t = found->second->texture;
        return t.texture ? &t : nullptr;
    }
    if (RasterisesAside() && pixelSize >= kAsidePixels) {
        TextJob job{std::string(text), pixelSize, outline};
        // A caller asks again every frame until the texture is there; the job is queued once.
        if (std::find(aside_.begin(), aside_.end(), job) == aside_.end()) {
            aside_.push_back(job);
            worker_.Ask(std::move(job));
        }
        // Only whether there is an outline is matched, since its width changes with the size.
        return Nearest(text, pixelSize, outline > 0);
    }

    // A string that draws nothing is kept too (as no texture), so that it is
    // not rasterised again every frame.
    const TextBitmap bitmap = raster_.Render(text, pixelSize, outline);
    return Keep(text, pixelSize, outline,
                bitmap.Empty() ? TextTexture{} : Upload(bitmap, TextMipLevels(bitmap)));
}

const TextTexture* TextRenderer::Keep(std::string_view text, int pixelSize, int outline,
                                      TextTexture texture) {
    texture.pixelSize = pixelSize;
    if (entries_.size() >= capacity_) {
        Entry& oldest = entries_.back();
        // The index goes first: its key views the entry's string, which pop_back destroys.
        index_.erase(Key{oldest.text, oldest.pixelSize, oldest.outline});
        if (oldest.texture.texture)
            glDeleteTextures(1, &oldest.texture.texture);
        entries_.pop_back();
    }
    entries_.push_front(Entry{std::string(text), pixelSize, outline, texture});
    Entry& entry = entries_.front();
    // The key must view the entry's own copy, as the caller's string may not outlive this call.
    index_.emplace(Key{entry.text, entry.pixelSize, entry.outline}, entries_.begin());
    return entry.texture.texture ? &entry.texture : nullptr;
}

void TextRenderer::TakeAside() {
    for (RasterisedText& made : worker_.TakeDone()) {
        const TextJob& job = made.job;
        std::erase(aside_, job);
        // Get may have made this text itself after the worker failed. Keeping it twice would leave
        // a list entry that the index does not point to.
        if (index_.count(Key{job.text, job.pixelSize, job.outline}))
            continue;
        if (!made.made) {
            // The worker has no faces: everything is rasterised here again.
            asideFailed_ = true;
            made.bitmap = raster_.Render(job.text, job.pixelSize, job.outline);
            made.levels =
                made.bitmap.Empty() ? decltype(made.levels){} : TextMipLevels(made.bitmap);
        }
        Keep(job.text, job.pixelSize, job.outline,
             made.bitmap.Empty() ? TextTexture{} : Upload(made.bitmap, made.levels));
    }
}

const TextTexture* TextRenderer::Nearest(std::string_view text, int pixelSize, bool outlined) {
    auto best = entries_.end();
    for (auto e = entries_.begin(); e != entries_.end(); ++e) {
        if (e->text != text || (e->outline > 0) != outlined || !e->texture.texture)
            continue;
        if (best == entries_.end()) {
            best = e;
            continue;
        }
        const int distance = std::abs(e->pixelSize - pixelSize);
        const int bestDistance = std::abs(best->pixelSize - pixelSize);
        // For 200 wanted, 150 and 250 are both 50 away, and 250 wins whichever comes first in the
        // list.
        if (distance < bestDistance || (distance == bestDistance && e->pixelSize > best->pixelSize))
            best = e;
    }
    if (best == entries_.end())
        return nullptr;
    entries_.splice(entries_.begin(), entries_, best);
    return &entries_.front().texture;
}

} // namespace bopple
