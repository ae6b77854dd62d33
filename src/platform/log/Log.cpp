/*
 * Writes each line to the recent list and the trace, then to standard error: warnings in every
 * case, debug lines when echo is on.
 */
#include "platform/log/Log.h"

#include "platform/trace/Trace.h"

#include <cstdio>

namespace bopple {

namespace {
constexpr std::size_t kRecentLines = 64;
}

void Log::Keep(std::string_view text) {
    // Dropping the oldest line first keeps the list at 64 at most; the rest move down, so it stays
    // oldest first.
    if (recent_.size() == kRecentLines)
        recent_.erase(recent_.begin());
    recent_.emplace_back(text);
}

void Log::Debug(std::string_view text) {
    Keep(text);
    trace_.Emit("log", {{"text", text}});
    // The length is passed along because a string_view need not end in a zero byte.
    if (echo_)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void Log::Warn(std::string_view text) {
    Keep(text);
    trace_.Emit("log", {{"text", text}, {"level", "warning"}});
    std::fprintf(stderr, "bopple: warning: %.*s\n", static_cast<int>(text.size()), text.data());
}

} // namespace bopple
