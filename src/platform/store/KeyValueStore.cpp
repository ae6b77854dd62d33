#include "platform/store/KeyValueStore.h"

#include "platform/log/Log.h"
#include "platform/trace/Trace.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace bopple {

namespace {

constexpr std::string_view kHeader = "bopple-store 1";

bool ValidKey(std::string_view key) {
    if (key.empty())
        return false;
    for (char c : key)
        if (c == '=' || c == '\n' || c == '\r')
            return false;
    return true;
}

} // namespace

void KeyValueStore::Open(const std::string& folder) {
    values_.clear();
    path_ = folder.empty() ? std::string() : folder + "/" + kFileName;
    if (!path_.empty())
        Load();
}

void KeyValueStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec))
        return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        MoveAside("it cannot be opened");
        return;
    }
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        MoveAside("it is not a store file");
        return;
    }
    std::map<std::string, int, std::less<>> loaded;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        const std::size_t eq = line.rfind('=');
        int value = 0;
        const char* first = line.data() + (eq == std::string::npos ? 0 : eq + 1);
        const char* last = line.data() + line.size();
        auto [ptr, err] = std::from_chars(first, last, value);
        if (eq == std::string::npos || err != std::errc() || ptr != last ||
            !ValidKey(std::string_view(line).substr(0, eq))) {
            MoveAside("a line of it is damaged");
            return;
        }
        loaded[line.substr(0, eq)] = value;
    }
    if (in.bad()) {
        MoveAside("reading it failed");
        return;
    }
    values_ = std::move(loaded);
}

void KeyValueStore::MoveAside(const std::string& why) {
    std::string aside = path_ + ".unreadable";
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = path_ + ".unreadable-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec)
        log_.Warn("the store " + path_ + " cannot be read (" + why +
                  ") nor moved aside: " + ec.message() + "; starting empty");
    else
        log_.Warn("the store " + path_ + " cannot be read (" + why + "); moved it to " + aside +
                  " and started empty");
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    if (!ValidKey(key)) {
        log_.Warn("store key not stored: '" + std::string(key) + "'");
        return false;
    }
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    trace_.Emit("store", {{"key", key}, {"value", value}});
    return path_.empty() || Write();
}

bool KeyValueStore::Write() {
    std::ostringstream text;
    text << kHeader << '\n';
    for (const auto& [key, value] : values_)
        text << key << '=' << value << '\n';
    const std::string data = text.str();

    const std::string temp = path_ + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    std::size_t written = 0;
    while (ok && written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            written += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0)
        ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        const std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        log_.Warn("cannot write the store " + path_ + ": " + why + "; the old file is kept");
        return false;
    }
    return true;
}

} // namespace bopple
