#pragma once
// Two channels. The game's debug log takes what the game chooses to write
// (one line at a time, no levels); the engine's warnings are the clear
// one-line messages about missing files, devices and libraries. Both reach the
// trace as `log` events; warnings always reach standard error too.
#include <string>
#include <string_view>
#include <vector>

namespace bopple {

class Trace;

class Log {
public:
    explicit Log(Trace& trace) : trace_(trace) {}

    // The game's debug log.
    void Debug(std::string_view text);
    // An engine warning, printed as "bopple: warning: ...".
    void Warn(std::string_view text);

    // Debug lines also go to standard error.
    void SetEcho(bool echo) { echo_ = echo; }

    // The last lines written, oldest first (for tests and an on-screen console).
    const std::vector<std::string>& Recent() const { return recent_; }

private:
    void Keep(std::string_view text);

    Trace& trace_;
    bool echo_ = false;
    std::vector<std::string> recent_;
};

} // namespace bopple
