#include "platform/trace/Trace.h"

#include "platform/time/Clock.h"

#include <cmath>
#include <cstdio>

namespace bopple {

Trace::~Trace() {
    if (out_ && ownsFile_)
        std::fclose(out_);
    else if (out_)
        std::fflush(out_);
}

void Trace::Flush() {
    if (out_)
        std::fflush(out_);
}

bool Trace::Open(const std::string& path) {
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

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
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
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    out += buf;
}

void Trace::Emit(std::string_view event, std::initializer_list<TraceField> fields) {
    if (!out_ && !sink_)
        return;
    std::string line = "{\"step\":";
    line += std::to_string(clock_.Steps());
    line += ",\"t\":";
    AppendNumber(line, clock_.Now());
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
    if (out_) {
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out_);
    }
}

} // namespace bopple
