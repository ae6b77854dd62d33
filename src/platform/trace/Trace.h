#pragma once
// The trace: JSON Lines, one event an object, each with `step`, `t` and
// `event`. Tests and tools read it; nothing is written unless it is opened.
// Every line is valid JSON (text that is not UTF-8 is escaped), and `t` never
// goes back: it is the game clock's time (the step's inside a physics step,
// the frame's between steps), or the line before's when that is later. A
// write that fails is said once on standard error; the trace stops there and
// Close reports it, so that the run can end with a failure status.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bopple {

class Clock;

struct TraceField {
    using Value = std::variant<std::int64_t, double, bool, std::string, std::vector<double>>;
    std::string_view key;
    Value value;

    TraceField(std::string_view k, int v) : key(k), value(std::int64_t{v}) {}
    TraceField(std::string_view k, std::int64_t v) : key(k), value(v) {}
    TraceField(std::string_view k, std::uint64_t v) : key(k), value(static_cast<std::int64_t>(v)) {}
    TraceField(std::string_view k, double v) : key(k), value(v) {}
    TraceField(std::string_view k, float v) : key(k), value(static_cast<double>(v)) {}
    TraceField(std::string_view k, bool v) : key(k), value(v) {}
    TraceField(std::string_view k, std::string_view v) : key(k), value(std::string(v)) {}
    TraceField(std::string_view k, const char* v) : key(k), value(std::string(v)) {}
    TraceField(std::string_view k, const std::string& v) : key(k), value(v) {}
    // A list of numbers, written as a JSON array.
    TraceField(std::string_view k, std::vector<double> v) : key(k), value(std::move(v)) {}
};

class Trace {
public:
    explicit Trace(const Clock& clock) : clock_(clock) {}
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // "-" is standard output. Returns false (and writes nothing) if the file
    // cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return out_ != nullptr; }
    // Writes what is left and closes the file; false if any write failed.
    bool Close();
    bool WriteFailed() const { return failed_; }

    void Emit(std::string_view event, std::initializer_list<TraceField> fields = {});
    // Hands what was emitted to the file now, for whoever follows it live.
    void Flush();

    // For tests: every emitted line is also handed to this sink.
    void SetSink(void (*sink)(void* user, const std::string& line), void* user) {
        sink_ = sink;
        sinkUser_ = user;
    }

private:
    void Failed(int error);

    const Clock& clock_;
    std::string path_;
    std::FILE* out_ = nullptr;
    bool failed_ = false;
    double lastTime_ = 0.0;
    bool ownsFile_ = false;
    void (*sink_)(void*, const std::string&) = nullptr;
    void* sinkUser_ = nullptr;
};

// Writes a string as a JSON string literal. Valid UTF-8 passes through; a
// byte that is not part of a valid UTF-8 sequence is written as \u00XX, the
// code point of the same number (as Latin-1 reads it), so the line stays JSON.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace bopple
