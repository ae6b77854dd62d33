#pragma once
// The persistent store: integers by key, kept in one file in the data folder.
// Every write replaces the file atomically (a temporary file, flushed, then
// renamed over the old one), so an interrupted write leaves the old values.
// A file that cannot be read is moved aside with a warning, never overwritten.
#include <map>
#include <string>
#include <string_view>

namespace bopple {

class Log;
class Trace;

class KeyValueStore {
public:
    static constexpr const char* kFileName = "store.txt";

    KeyValueStore(Log& log, Trace& trace) : log_(log), trace_(trace) {}

    // Loads the store of that folder; an empty folder keeps values in memory only.
    void Open(const std::string& folder);
    const std::string& FilePath() const { return path_; }

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    // Keeps the value and writes the file at once; false (with a warning) when
    // the file could not be written: the value then lives for this run only.
    bool SetInt(std::string_view key, int value);

private:
    void Load();
    bool Write();
    void MoveAside(const std::string& why);

    Log& log_;
    Trace& trace_;
    std::string path_;
    std::map<std::string, int, std::less<>> values_;
};

} // namespace bopple
