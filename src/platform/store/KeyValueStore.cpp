#include "platform/store/KeyValueStore.h"

#include "platform/files/RegularFile.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"
#include "platform/store/StoreSync.h"
#include "platform/trace/Trace.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bopple {

namespace {

constexpr std::string_view kHeader = "bopple-store 1";
// What an editor may put before the first line.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// These characters would break the line format: one bad key in the file would make Parse reject
// the whole store at the next read.
bool ValidKey(std::string_view key) {
    if (key.empty())
        return false;
    for (char c : key)
        if (c == '=' || c == '\n' || c == '\r')
            return false;
    return true;
}

// Damaged: its contents are not a store's, and it is moved aside. Kept: it
// cannot be read now (not ours to open, larger than a store can be, a
// failing disk) but may hold a rank, so it is neither moved nor replaced.
enum class Found { Nothing, Values, Damaged, Kept };

// Reads the text of a store file: only a regular file, and only up to the
// size a store can have. `why` says what is wrong when it is not read.
Found ReadText(const std::string& path, std::string& text, std::string& why) {
    switch (ReadRegularFile(path, KeyValueStore::kMaxFileBytes, text, why)) {
    case FileRead::Read: return Found::Values;
    case FileRead::Missing: return Found::Nothing;
    case FileRead::NotRegular: return Found::Damaged;
    case FileRead::TooLarge: why += ", which no store the game writes is"; return Found::Kept;
    case FileRead::CannotOpen:
    case FileRead::Failed: return Found::Kept;
    }
    return Found::Kept;
}

// Lines end in LF or CRLF; a UTF-8 byte order mark may open the file.
Found Parse(std::string_view text, std::map<std::string, int, std::less<>>& values,
            std::string& why) {
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        text.remove_prefix(kUtf8Bom.size());
    bool first = true;
    while (!text.empty()) {
        // A last line without a line feed ends at the end of the text. For "a=1" end is 3, and the
        // min below removes 3 characters, not 4.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) {
            first = false;
            if (line != kHeader) {
                why = "it is not a store file";
                return Found::Damaged;
            }
            continue;
        }
        if (line.empty())
            continue;
        const std::size_t eq = line.rfind('=');
        int value = 0;
        // For "volume=7" eq is 6 and the number starts at 7. A line without '=' is parsed from its
        // start but rejected below whatever comes out.
        const char* from = line.data() + (eq == std::string_view::npos ? 0 : eq + 1);
        const char* last = line.data() + line.size();
        auto [ptr, err] = std::from_chars(from, last, value);
        // The whole rest of the line must be a number that fits an int: "a=", "a=5x" and
        // "a=99999999999" are all damage.
        if (eq == std::string_view::npos || err != std::errc() || ptr != last ||
            !ValidKey(line.substr(0, eq))) {
            why = "a line of it is damaged";
            return Found::Damaged;
        }
        // When a key stands twice, the later line wins.
        values[std::string(line.substr(0, eq))] = value;
    }
    // No line was seen at all: the text was empty or held only the byte order mark.
    if (first) {
        why = "it is empty";
        return Found::Damaged;
    }
    return Found::Values;
}

Found ReadStore(const std::string& path, std::map<std::string, int, std::less<>>& values,
                std::string& why) {
    std::string text;
    const Found found = ReadText(path, text, why);
    return found == Found::Values ? Parse(text, values, why) : found;
}

// Games on one data folder take turns at its store while this is held: a
// lock on the folder itself, or, where the folder cannot be opened (one that
// may be written but not listed), on the lock file beside the store, which
// every game on such a folder falls back to alike.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) {
            folderError_ = errno;
            const std::string file = folder + "/" + KeyValueStore::kLockFileName;
            fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
            if (fd_ < 0)
                fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        }
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock() {
        if (fd_ >= 0)
            ::close(fd_); // the lock goes with the descriptor
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // Why the folder itself could not be opened, or 0.
    int FolderError() const { return folderError_; }

private:
    int fd_;
    int folderError_ = 0;
};

// A write that was killed leaves its temporary file (TemporaryNameFor):
// those of games that are no longer running are removed, under the lock.
void RemoveStaleTemporaries(const std::string& folder, const std::string& file) {
    std::error_code ec;
    const std::string prefix = file + ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The 4 is the length of ".tmp"; something must stand between the prefix and that ending.
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".tmp") != 0)
            continue;
        long pid = 0;
        const char* first = name.data() + prefix.size();
        auto [end, err] = std::from_chars(first, name.data() + name.size(), pid);
        // The name ends in ".tmp", so the digits stop at a dot at the latest and *end can be read.
        // Zero and negative numbers must not reach kill, which takes them as process groups.
        if (err != std::errc() || *end != '.' || pid <= 0 || pid == ::getpid())
            continue;
        // Signal 0 sends nothing and only asks whether the process exists. Any error but ESRCH,
        // such as a missing permission, leaves the file in place.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace

void KeyValueStore::Open(const std::string& folder) {
    values_.clear();
    changed_.clear();
    writeFailureReported_ = false;
    lockReported_ = false;
    keptReported_ = false;
    asideFailureReported_ = false;
    folder_ = folder;
    path_ = folder.empty() ? std::string() : folder + "/" + kFileName;
    if (!path_.empty())
        Load();
}

void KeyValueStore::Load() {
    const FolderLock lock(folder_);
    SayHowGamesTakeTurns(lock.Held(), lock.FolderError());
    RemoveStaleTemporaries(folder_, kFileName);
    Values loaded;
    std::string why;
    switch (ReadStore(path_, loaded, why)) {
    case Found::Nothing: break;
    case Found::Values: values_ = std::move(loaded); break;
    case Found::Damaged: MoveAside(why); break;
    case Found::Kept: SayKept(why); break;
    }
}

void KeyValueStore::SayHowGamesTakeTurns(bool held, int folderError) {
    // A folder that is not there at all is said where it is made, and its
    // store cannot be written anyway.
    if (lockReported_ || folderError == 0 || folderError == ENOENT || folderError == ENOTDIR)
        return;
    lockReported_ = true;
    const std::string cannot =
        "the data folder " + folder_ + " cannot be listed (" + std::strerror(folderError) + ")";
    if (held)
        log_.Warn(cannot + ": games on it take turns at the store through " + folder_ + "/" +
                  kLockFileName + ", and temporary files of games that were killed stay there");
    else
        log_.Warn(cannot + " and no lock file can be made in it: games on it at once may "
                           "overwrite each other's rank");
}

void KeyValueStore::SayKept(const std::string& why) {
    if (keptReported_)
        return;
    keptReported_ = true;
    log_.Warn("the store " + path_ + " cannot be read (" + why +
              "); it is kept as it is, the rank is 0 for this run and nothing is saved");
}

bool KeyValueStore::MoveAside(const std::string& why) {
    std::string aside = path_ + ".unreadable";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = path_ + ".unreadable-" + std::to_string(n);
    std::filesystem::rename(path_, aside, ec);
    if (!ec) {
        log_.Warn("the store " + path_ + " cannot be read (" + why + "); moved it to " + aside +
                  " and started empty");
        return true;
    }
    // A folder that cannot be written stays so: once is enough.
    if (!asideFailureReported_)
        log_.Warn("the store " + path_ + " cannot be read (" + why + ") nor moved aside: " +
                  ec.message() + "; it is left as it is and values live for this run only");
    asideFailureReported_ = true;
    return false;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    return Put(key, value, Merge::Replace);
}

bool KeyValueStore::RaiseInt(std::string_view key, int value) {
    return Put(key, value, Merge::KeepHigher);
}

bool KeyValueStore::Put(std::string_view key, int value, Merge merge) {
    if (writesHeld_)
        return true;
    if (!ValidKey(key)) {
        log_.Warn("store key not stored: '" + std::string(key) + "'");
        return false;
    }
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), value).first;
    else if (merge == Merge::Replace || value > it->second)
        it->second = value;
    changed_[std::string(key)] = merge;
    const bool written = path_.empty() || Write();
    trace_.Emit("store", {{"key", key}, {"value", GetInt(key, value)}});
    return written;
}

bool KeyValueStore::Write() {
    const FolderLock lock(folder_);
    SayHowGamesTakeTurns(lock.Held(), lock.FolderError());
    // What the other games on this folder wrote meanwhile, with this run's
    // own keys laid over it. A file that may hold a rank is never replaced
    // by one that does not read it.
    Values merged;
    std::string why;
    switch (ReadStore(path_, merged, why)) {
    case Found::Nothing:
    case Found::Values: break;
    case Found::Damaged:
        if (!MoveAside(why))
            return false;
        merged.clear();
        break;
    case Found::Kept: SayKept(why); return false;
    }
    for (const auto& [key, merge] : changed_) {
        const int mine = values_.at(key);
        auto [it, added] = merged.emplace(key, mine);
        if (!added)
            it->second = merge == Merge::KeepHigher ? std::max(it->second, mine) : mine;
    }

    std::ostringstream text;
    text << kHeader << '\n';
    for (const auto& [key, value] : merged)
        text << key << '=' << value << '\n';
    std::string error;
    if (!WriteWholeFile(path_, text.str(), error)) {
        // A folder that cannot be written stays so for the whole run: once is enough.
        if (!writeFailureReported_)
            log_.Warn("cannot write the store: " + error +
                      "; the old file is kept and values live for this run only");
        writeFailureReported_ = true;
        return false;
    }
    writeFailureReported_ = false;
    values_ = std::move(merged);
    SyncStoredFiles();
    return true;
}

} // namespace bopple
