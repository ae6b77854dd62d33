/*
 * Traces and records an address before any early return, so Opened() also lists those not handed
 * on; a failure shows only as a warning in the log.
 */
#include "platform/share/UrlOpener.h"

#include "platform/log/Log.h"
#include "platform/share/SystemShare.h"
#include "platform/trace/Trace.h"

namespace bopple {

void UrlOpener::Open(const std::string& url) {
    trace_.Emit("url", {{"url", url}});
    opened_.push_back(url);
    if (!systemOpen)
        return;
    if (url.empty()) {
        log_.Warn("an empty address was asked to open; the build's address settings are empty");
        return;
    }
    std::string error;
    if (!OpenInSystem(url, error))
        log_.Warn("cannot open " + url + " (" + error + ")");
}

} // namespace bopple
