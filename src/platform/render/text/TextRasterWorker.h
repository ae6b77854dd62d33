#pragma once
// Rasterises texts on a thread of its own. A big caption (READY, a result, a
// punchline) takes tens of milliseconds to rasterise with its outline; made
// here, it does not hold up the frame it first shows in.
//
// The worker's faces are its own, opened from the same files as the caller's
// on the worker's thread, so that opening them does not hold up a frame
// either. On the web, where the game runs on one thread, it never starts.
#include "platform/render/text/FontFinder.h"
#include "platform/render/text/TextRaster.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bopple {

// A text and the size it is wanted at.
struct TextJob {
    std::string text;
    int pixelSize = 0;
    int outline = 0;
    bool operator==(const TextJob&) const = default;
};

// A rasterised text with its mipmap levels, the first level its own picture.
// Not `made` when the worker could not open the faces: the text is then the
// asker's to rasterise.
struct RasterisedText {
    TextJob job;
    bool made = false;
    TextBitmap bitmap;
    std::vector<std::vector<unsigned char>> levels;
};

// The mipmap levels of a text's picture, from the picture itself down to 1 x 1.
std::vector<std::vector<unsigned char>> TextMipLevels(const TextBitmap& bitmap);

class TextRasterWorker {
public:
    TextRasterWorker() = default;
    ~TextRasterWorker();
    TextRasterWorker(const TextRasterWorker&) = delete;
    TextRasterWorker& operator=(const TextRasterWorker&) = delete;

    // Starts the thread, which first opens the faces of `fonts`. False on
    // the web.
    bool Start(const FontSet& fonts);
    bool Running() const { return thread_.joinable(); }

    // Asks for a text; it is done in the order asked.
    void Ask(TextJob job);
    // What has been done since the last call, in the order asked.
    std::vector<RasterisedText> TakeDone();
    // Waits until everything asked is done, at most `limit`; false if not.
    bool WaitUntilIdle(std::chrono::milliseconds limit);

private:
    void Run();

    FontSet fonts_;
    TextRaster raster_; // the thread's alone
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<TextJob> asked_;
    std::vector<RasterisedText> done_;
    bool working_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace bopple
