/*
 * Passes texts between the thread that asks for them and one that draws them. Ask queues a job and
 * wakes Run, which renders it with the worker's own raster, builds its mipmaps and adds the result
 * to a second list, which TakeDone empties. One mutex guards both lists and both flags; fonts_
 * needs no lock, being written before the thread starts.
 */
#include "platform/render/text/TextRasterWorker.h"

#include "platform/render/text/TextRenderer.h"

#include <algorithm>

namespace bopple {

std::vector<std::vector<unsigned char>> TextMipLevels(const TextBitmap& bitmap) {
    std::vector<std::vector<unsigned char>> levels{bitmap.coverage};
    int width = bitmap.width, height = bitmap.height;
    // A 5 x 2 picture gives three levels: 5 x 2, 2 x 1 and 1 x 1.
    while (width > 1 || height > 1) {
        levels.push_back(HalveTwoChannels(levels.back(), width, height));
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    return levels;
}

TextRasterWorker::~TextRasterWorker() {
    if (!thread_.joinable())
        return;
    {
        // Set under the lock, so that the wake-up cannot fall between Run's test of the flag and
        // its sleep. Texts still queued are dropped; one being rendered is finished before join
        // returns.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool TextRasterWorker::Start(const FontSet& fonts) {
#ifdef __EMSCRIPTEN__
    (void)fonts;
    return false;
#else
    if (thread_.joinable())
        return true;
    fonts_ = fonts;
    thread_ = std::thread([this] { Run(); });
    return true;
#endif
}

void TextRasterWorker::Ask(TextJob job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        asked_.push_back(std::move(job));
    }
    wake_.notify_one();
}

std::vector<RasterisedText> TextRasterWorker::TakeDone() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RasterisedText> done;
    done.swap(done_);
    return done;
}

bool TextRasterWorker::WaitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return asked_.empty() && !working_; });
}

void TextRasterWorker::Run() {
    std::string error;
    const bool open = raster_.Open(fonts_, error);
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !asked_.empty(); });
        if (stopping_)
            return;
        TextJob job = std::move(asked_.front());
        asked_.pop_front();
        // Set before the lock is let go: the queue may be empty by now, and WaitUntilIdle must not
        // take that for done.
        working_ = true;
        lock.unlock();
        RasterisedText made{std::move(job), open, {}, {}};
        if (open) {
            made.bitmap = raster_.Render(made.job.text, made.job.pixelSize, made.job.outline);
            if (!made.bitmap.Empty())
                made.levels = TextMipLevels(made.bitmap);
        }
        lock.lock();
        done_.push_back(std::move(made));
        working_ = false;
        if (asked_.empty())
            idle_.notify_all();
    }
}

} // namespace bopple
