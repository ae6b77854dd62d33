#pragma once
// What the game may hand to the world outside: addresses to open, the screen
// written to a picture, and the share sheet.
#include "platform/share/ScreenCapture.h"
#include "platform/share/ShareSheet.h"
#include "platform/share/UrlOpener.h"

#include <string>

namespace bopple {

struct ShareServices {
    ShareServices(Log& log, Trace& trace) : urls(log, trace), capture(log, trace), sheet(trace) {}

    UrlOpener urls;
    ScreenCapture capture;
    ShareSheet sheet;
    // The code of the match to send along with a share (the last one decided,
    // or the one being watched); empty: none.
    std::string replayCode;
};

} // namespace bopple
