#pragma once
// The persistent store: integers by key, kept in one file in the data folder.
// Every write replaces the file whole (WholeFile.h), so an interrupted write
// leaves the old values. Games running at once on one data folder take turns:
// each write holds a lock on the folder, reads what the others wrote, and
// keeps their keys beside its own; a key raised with RaiseInt keeps the higher
// of the two values, so no instance ever lowers another's rank. A file whose
// contents are not a store's (damaged, not a regular file) is moved aside
// with a warning, never overwritten. One that cannot be read now but may
// hold a rank (not ours to open, larger than a store, a failing disk) is
// kept as it is: the run starts from nothing in memory, saves nothing, and
// says so once. Temporary files left by games that were killed while
// writing are removed when the store is opened.
#include "platform/files/DataFolderFiles.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace bopple {

class Log;
class Trace;

class KeyValueStore {
public:
    static constexpr const char* kFileName = kStoreFileName;
    // The game writes a few short lines; a person's editor may leave more
    // (blank lines, long comments are not read as keys) and the rank in it
    // is still read. A file larger than this is no store anyone made.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    // Locked instead of the folder where the folder cannot be opened.
    static constexpr const char* kLockFileName = "store.txt.lock";

    KeyValueStore(Log& log, Trace& trace) : log_(log), trace_(trace) {}

    // Loads the store of that folder; an empty folder keeps values in memory only.
    void Open(const std::string& folder);
    const std::string& FilePath() const { return path_; }

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    // Keeps the value and writes the file at once; false (with a warning, the
    // first time) when the file could not be written: the value then lives
    // for this run only.
    bool SetInt(std::string_view key, int value);
    // The same, but a higher value already stored (by this run or another
    // game on the same folder) is kept: GetInt then gives that one.
    bool RaiseInt(std::string_view key, int value);
    // While held, the store takes no values: every set is dropped, the file
    // and what GetInt gives stay as they are (a replay of someone else's
    // match touches nothing of this player's).
    void HoldWrites(bool held) { writesHeld_ = held; }
    bool WritesHeld() const { return writesHeld_; }

private:
    enum class Merge { Replace, KeepHigher };
    using Values = std::map<std::string, int, std::less<>>;

    bool Put(std::string_view key, int value, Merge merge);
    void Load();
    bool Write();
    // False (said once) when the file could not be moved.
    bool MoveAside(const std::string& why);
    void SayKept(const std::string& why);
    void SayHowGamesTakeTurns(bool held, int folderError);

    Log& log_;
    Trace& trace_;
    std::string folder_;
    std::string path_;
    Values values_;
    // The keys this run has set, and how each meets another game's value.
    std::map<std::string, Merge, std::less<>> changed_;
    bool writeFailureReported_ = false;
    bool lockReported_ = false;
    bool keptReported_ = false;
    bool asideFailureReported_ = false;
    bool writesHeld_ = false;
};

} // namespace bopple
