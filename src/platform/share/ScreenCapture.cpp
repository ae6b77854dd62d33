/*
 * Passes a path to the plugged-in capture function and traces the file only on success; the path
 * is recorded first, so failed captures are listed too.
 */
#include "platform/share/ScreenCapture.h"

#include "platform/log/Log.h"
#include "platform/trace/Trace.h"

namespace bopple {

bool ScreenCapture::CaptureToFile(const std::string& path) {
    requested_.push_back(path);
    if (!capture_) {
        if (!warned_)
            log_.Warn("no screen to capture; " + path + " is not written");
        warned_ = true;
        return false;
    }
    if (!capture_(path)) {
        log_.Warn("cannot write the screen capture " + path);
        return false;
    }
    trace_.Emit("file", {{"path", path}});
    return true;
}

} // namespace bopple
