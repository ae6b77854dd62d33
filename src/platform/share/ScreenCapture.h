#pragma once
// Writes what is on screen to a PNG file. The window plugs its reader of the
// drawn frame in with SetCaptureFunction; a headless run has no screen, so a
// capture there writes nothing and logs one warning, "no screen to capture",
// the first time it is asked (later asks are quiet). A written file is
// traced as a `file` event.
#include <functional>
#include <string>
#include <vector>

namespace bopple {

class Log;
class Trace;

class ScreenCapture {
public:
    // Writes the frame last drawn to `path`; true when the file was written.
    using CaptureFunction = std::function<bool(const std::string& path)>;

    ScreenCapture(Log& log, Trace& trace) : log_(log), trace_(trace) {}

    void SetCaptureFunction(CaptureFunction capture) { capture_ = std::move(capture); }
    bool HasScreen() const { return static_cast<bool>(capture_); }

    // True when the file was written.
    bool CaptureToFile(const std::string& path);

    // Every path a capture was asked for in this run, written or not.
    const std::vector<std::string>& Requested() const { return requested_; }

private:
    Log& log_;
    Trace& trace_;
    CaptureFunction capture_;
    std::vector<std::string> requested_;
    bool warned_ = false;
};

} // namespace bopple
