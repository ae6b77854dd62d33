#pragma once
// Opens an address (a web page, a store page) in the system's browser or
// store. Every address asked for is traced as a `url` event and kept in a
// list; only when the window has turned `systemOpen` on does it go to the
// system (SDL_OpenURL, which hands it to the platform's opener directly,
// never through a shell). Headless runs and tests only record.
#include <string>
#include <vector>

namespace bopple {

class Log;
class Trace;

class UrlOpener {
public:
    UrlOpener(Log& log, Trace& trace) : log_(log), trace_(trace) {}

    // Set by the window when there is a desktop or a phone to open things on.
    bool systemOpen = false;

    void Open(const std::string& url);

    // Every address asked for in this run, oldest first.
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    Log& log_;
    Trace& trace_;
    std::vector<std::string> opened_;
};

} // namespace bopple
