/*
 * Turns each event into one line of JSON and hands it to the sink, the output file or both. Emit
 * builds the line, with AppendJsonString and AppendNumber keeping its values valid JSON. Write
 * errors from Emit, Flush and Close all end in Failed, whose flag stops further writing to the
 * file, while the sink still gets its lines.
 */
#include "platform/trace/Trace.h"

#include "platform/time/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace bopple {

Trace::~Trace() {
    Close();
}

void Trace::Failed(int error) {
    if (failed_)
        return;
    failed_ = true;
    std::fprintf(stderr, "bopple: warning: cannot write the trace %s: %s; the trace stops here\n",
                 path_ == "-" ? "on standard output" : path_.c_str(), std::strerror(error));
}

void Trace::Flush() {
    if (out_ && !failed_ && std::fflush(out_) != 0)
        Failed(errno);
}

bool Trace::Close() {
    if (!out_)
        return !failed_;
    // Flushed first, so that a late write error is also seen on standard output, which is not
    // closed here.
    Flush();
    // The file is closed even after an earlier failure; only the second report is left out.
    if (ownsFile_ && std::fclose(out_) != 0 && !failed_)
        Failed(errno);
    out_ = nullptr;
    return !failed_;
}

bool Trace::Open(const std::string& path) {
    path_ = path;
    if (path == "-") {
        out_ = stdout;
        ownsFile_ = false;
        return true;
    }
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    out_ = f;
    ownsFile_ = true;
    return true;
}

namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    // The text must not be empty.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII, and 80 to BF
    // only continue a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    // Keeps the lead byte's payload bits: 5, 4 or 3 of them for lengths 2, 3 and 4. C3 A9 gives 3,
    // then (3 << 6) | 0x29 = 0xE9.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Refuses what has the right shape but is not a character: E0 80 80 gives 0, below the least
    // for three bytes, and F4 90 80 80 gives 0x110000, past the last code point.
    return code < least || code > 0x10FFFF || surrogate ? 0 : length;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(at));
            // Only this one byte is escaped; the next is tried as the start of a new sequence.
            if (length == 0) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                out += buf;
            } else {
                out.append(text.substr(at, length));
                // The loop's own increment skips the last byte.
                at += length - 1;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

static void AppendNumber(std::string& out, double v) {
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    // Six significant digits: 1234.5678 becomes 1234.57.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    out += buf;
}

void Trace::Emit(std::string_view event, std::initializer_list<TraceField> fields) {
    if (!out_ && !sink_)
        return;
    std::string line = "{\"step\":";
    line += std::to_string(clock_.Steps());
    line += ",\"t\":";
    // An event between steps carries the frame's time, which may be later
    // than the next step's: the trace keeps to the later of the two.
    lastTime_ = std::max(lastTime_, clock_.Now());
    // In a frame at 0.0333 s, an event sent before the 0.02 s step raises lastTime_, so that
    // step's events are written with 0.0333 too.
    AppendNumber(line, lastTime_);
    line += ",\"event\":";
    AppendJsonString(line, event);
    for (const TraceField& f : fields) {
        line += ',';
        AppendJsonString(line, f.key);
        line += ':';
        if (auto* i = std::get_if<std::int64_t>(&f.value))
            line += std::to_string(*i);
        else if (auto* d = std::get_if<double>(&f.value))
            AppendNumber(line, *d);
        else if (auto* b = std::get_if<bool>(&f.value))
            line += *b ? "true" : "false";
        else if (auto* list = std::get_if<std::vector<double>>(&f.value)) {
            line += '[';
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (i > 0)
                    line += ',';
                AppendNumber(line, (*list)[i]);
            }
            line += ']';
        } else
            AppendJsonString(line, std::get<std::string>(f.value));
    }
    line += '}';
    if (sink_)
        sink_(sinkUser_, line);
    if (out_ && !failed_) {
        line += '\n';
        // The data may only reach the stream's buffer here, so a full disk can show up as late as
        // Flush or Close.
        if (std::fwrite(line.data(), 1, line.size(), out_) != line.size())
            Failed(errno);
    }
}

} // namespace bopple
