#include "platform/files/WholeFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace bopple {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// Writes all of `bytes` to `fd`; false with errno set on failure.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal arrived before anything was written; the same bytes are tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, and callers build their message from it.
            if (n == 0)
                errno = EIO;
            return false;
        }
        // A write may take only part: if 4 of 10 bytes go out, the next call starts at byte 4 with
        // 6 left.
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as "rank.txt" has no parent path, and an empty path cannot be opened as a
    // folder.
    return folder.empty() ? "." : folder;
}

bool WriteAll(int fd, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts)
        if (!WriteAll(fd, part))
            return false;
    return true;
}

// A device or a pipe: written into as it is; it is never replaced or removed.
bool WriteInPlace(const std::string& path, std::initializer_list<std::string_view> parts,
                  std::string& error) {
    // Without a reader a pipe refuses at once rather than waiting forever.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + Reason(errno);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Non-blocking mode was wanted for the open alone. Left on, a full pipe would fail the write
    // with EAGAIN instead of waiting for its reader.
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    bool ok = WriteAll(fd, parts);
    // Meaningful only when the write failed; it is taken now because close may change errno.
    int why = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (!ok)
        error = "cannot write " + path + ": " + Reason(why);
    return ok;
}

// Whether `name` is TemporaryNameFor of some file with `extension`, written
// by a process that is gone: NAME<extension>.<pid>.<counter>.tmp.
bool IsStaleTemporaryName(const std::string& name, const std::string& extension) {
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() <= kEnd.size() || name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd))
        return false;
    const std::string_view rest(name.data(), name.size() - kEnd.size());
    const std::size_t counterDot = rest.rfind('.');
    if (counterDot == std::string_view::npos || counterDot == 0)
        return false;
    const std::size_t pidDot = rest.rfind('.', counterDot - 1);
    if (pidDot == std::string_view::npos)
        return false;
    const std::string_view base = rest.substr(0, pidDot);
    if (base.size() <= extension.size() || base.substr(base.size() - extension.size()) != extension)
        return false;
    long pid = 0;
    unsigned long counter = 0;
    const char* pidEnd = rest.data() + counterDot;
    const char* counterEnd = rest.data() + rest.size();
    const auto [p, pidErr] = std::from_chars(rest.data() + pidDot + 1, pidEnd, pid);
    const auto [c, counterErr] = std::from_chars(pidEnd + 1, counterEnd, counter);
    if (pidErr != std::errc() || p != pidEnd || counterErr != std::errc() || c != counterEnd ||
        pid <= 0 || pid == ::getpid())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A write that was killed leaves its temporary file. Those beside `target`
// that are surely ours are removed: named for a file of the same kind (the
// same extension), made by this user, their writer gone, and beginning as
// the file now written does (a killed write may have left nothing at all).
void RemoveStaleTemporariesBeside(const std::string& target, std::string_view opening) {
    const std::filesystem::path targetPath(target);
    const std::string extension = targetPath.extension().string();
    if (extension.empty())
        return;
    opening = opening.substr(0, std::min<std::size_t>(opening.size(), 8));
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FolderOf(target), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsStaleTemporaryName(name, extension))
            continue;
        const std::string path = it->path().string();
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat seen {};
        char start[8] = {};
        ssize_t got = 0;
        const bool mine = ::fstat(fd, &seen) == 0 && S_ISREG(seen.st_mode) &&
                          seen.st_uid == ::geteuid() &&
                          (got = ::pread(fd, start, opening.size(), 0)) >= 0;
        ::close(fd);
        const std::string_view began(start, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (mine && (got == 0 || opening.substr(0, began.size()) == began)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

} // namespace

std::string TemporaryNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    // The process id keeps processes apart and the atomic counter keeps threads apart: the first
    // name for "rank" in process 42 is "rank.42.1.tmp".
    return path + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".tmp";
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    return WriteWholeFile(path, {bytes}, error);
}

bool WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> parts,
                    std::string& error, Keeping keeping) {
    const bool toDisk = keeping == Keeping::OnDisk;
    std::string target = path;
    struct stat seen {};
    if (::stat(path.c_str(), &seen) == 0) {
        if (S_ISDIR(seen.st_mode)) {
            error = "cannot write " + path + ": it is a folder";
            return false;
        }
        if (!S_ISREG(seen.st_mode))
            return WriteInPlace(path, parts, error);
        // A link to a file: the file it points to is the one replaced.
        std::error_code ec;
        const std::filesystem::path real = std::filesystem::canonical(path, ec);
        if (!ec)
            target = real.string();
    }

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = TemporaryNameFor(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = "cannot write " + path + ": " + Reason(errno);
        return false;
    }
    bool ok = WriteAll(fd, parts) && (!toDisk || ::fsync(fd) == 0);
    int why = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        why = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        error = "cannot write " + path + ": " + Reason(why);
        return false;
    }
    RemoveStaleTemporariesBeside(target, parts.size() ? *parts.begin() : std::string_view());
    if (!toDisk)
        return true;
    // The rename itself reaches the disk only with the folder.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace bopple
