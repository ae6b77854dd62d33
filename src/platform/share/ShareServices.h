#pragma once
// What the game may hand to the world outside: addresses to open, the screen
// written to a picture, and the share sheet.
#include "platform/share/ScreenCapture.h"
#include "platform/share/ShareSheet.h"
#include "platform/share/UrlOpener.h"

namespace bopple {

struct ShareServices {
    ShareServices(Log& log, Trace& trace) : urls(log, trace), capture(log, trace), sheet(trace) {}

    UrlOpener urls;
    ScreenCapture capture;
    ShareSheet sheet;
};

} // namespace bopple
