/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target, so the
 * target's name leads to the old content or the new. Devices and pipes go through WriteInPlace
 * instead. The steps depend on their order: write, flush, close, rename, then flush the folder.
 * The first failure's errno is saved before any cleanup call can overwrite it.
 */
#include "platform/files/WholeFile.h"

#include <atomic>
#include <cerrno>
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
        // Renaming over a link would replace the link itself and leave the file it points to
        // unchanged.
        const std::filesystem::path real = std::filesystem::canonical(path, ec);
        if (!ec)
            target = real.string();
    }

    std::string temp;
    int fd = -1;
    // O_EXCL refuses a name that exists, such as one left by an earlier process with the same id.
    // Each attempt takes the next counter value; any other error ends the loop at once.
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
    // The data is flushed before the rename, so that after a crash the new name does not lead to
    // content that never reached the disk.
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
    // The rename failed or was never tried, so the target is untouched and only the temporary file
    // has to go.
    if (!ok) {
        ::unlink(temp.c_str());
        error = "cannot write " + path + ": " + Reason(why);
        return false;
    }
    if (!toDisk)
        return true;
    // The rename itself reaches the disk only with the folder.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is already replaced here, so a folder that cannot be opened or flushed does not
    // turn the result into a failure.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace bopple
