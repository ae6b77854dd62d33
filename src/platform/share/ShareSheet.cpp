#include "platform/share/ShareSheet.h"

#include "platform/trace/Trace.h"

namespace bopple {

void ShareSheet::Share(std::string text, std::string url, std::string imagePath) {
    trace_.Emit("share", {{"text", text}, {"url", url}, {"image", imagePath}});
    shared_.push_back({std::move(text), std::move(url), std::move(imagePath)});
    if (sheet_) {
        // A copy: the sheet may share again and grow the list.
        const ShareRequest request = shared_.back();
        sheet_(request);
    }
}

} // namespace bopple
