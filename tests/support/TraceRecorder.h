#pragma once
// Keeps the trace lines a test emits, to look for events in them.
#include "platform/trace/Trace.h"

#include <string>
#include <string_view>
#include <vector>

namespace bopple::test {

// The lines of one kind of event among trace lines, in order.
inline std::vector<std::string> EventLines(const std::vector<std::string>& lines,
                                           std::string_view event) {
    const std::string tag = "\"event\":\"" + std::string(event) + "\"";
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.find(tag) != std::string::npos)
            found.push_back(line);
    return found;
}

struct TraceRecorder {
    explicit TraceRecorder(Trace& trace) : trace_(trace) {
        trace_.SetSink(
            [](void* user, const std::string& line) {
                static_cast<TraceRecorder*>(user)->lines.push_back(line);
            },
            this);
    }
    ~TraceRecorder() { trace_.SetSink(nullptr, nullptr); }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // The lines of one kind of event, in order.
    std::vector<std::string> Events(std::string_view event) const {
        return EventLines(lines, event);
    }

    std::vector<std::string> lines;

private:
    Trace& trace_;
};

} // namespace bopple::test
