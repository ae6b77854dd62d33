/*
 * Opens a file, checks what it turned out to be, and then hands over its descriptor, its bytes or
 * a stdio stream. ReadRegularFile and OpenRegularFileStream both start from OpenRegularFile, so
 * type and size are judged in one place. On failure no descriptor stays open.
 */
#include "platform/files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bopple {

FileRead OpenRegularFile(const std::string& path, std::uint64_t maxBytes, int& fd, std::string& why,
                         std::uint64_t* size) {
    fd = -1;
    // Opening a pipe without O_NONBLOCK would wait for a writer before its type could be checked.
    const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        // ENOTDIR means a folder in the path is itself a file, so nothing can exist there; `why`
        // stays as it was.
        if (errno == ENOENT || errno == ENOTDIR)
            return FileRead::Missing;
        why = std::string("it cannot be opened: ") + std::strerror(errno);
        return FileRead::CannotOpen;
    }
    struct stat seen {};
    FileRead result = FileRead::Read;
    // Asking the descriptor, not the path, describes the very file that was opened, even if the
    // name is replaced meanwhile.
    if (::fstat(opened, &seen) != 0) {
        why = std::string("reading it failed: ") + std::strerror(errno);
        result = FileRead::Failed;
    } else if (S_ISDIR(seen.st_mode)) {
        why = "it is a folder, not a file";
        result = FileRead::NotRegular;
    } else if (!S_ISREG(seen.st_mode)) {
        why = "it is not a regular file (a pipe or a device)";
        result = FileRead::NotRegular;
    } else if (static_cast<std::uint64_t>(seen.st_size) > maxBytes) {
        why = "it is larger than " + std::to_string(maxBytes) + " bytes";
        result = FileRead::TooLarge;
    }
    if (result != FileRead::Read) {
        ::close(opened);
        return result;
    }
    const int flags = ::fcntl(opened, F_GETFL);
    if (flags >= 0)
        ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
    fd = opened;
    if (size)
        *size = static_cast<std::uint64_t>(seen.st_size);
    return FileRead::Read;
}

FileRead ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes,
                         std::string& why) {
    bytes.clear();
    int fd = -1;
    std::uint64_t size = 0;
    const FileRead opened = OpenRegularFile(path, maxBytes, fd, why, &size);
    if (opened != FileRead::Read)
        return opened;
    // The size was held to the cap above, so this never asks for more than `maxBytes`.
    bytes.reserve(static_cast<std::size_t>(size));
    FileRead result = FileRead::Read;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = std::string("reading it failed: ") + std::strerror(errno);
            result = FileRead::Failed;
            break;
        }
        if (n == 0)
            break;
        // A file that grows while it is read is held to the same cap.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            // With a cap of 20000, reads of 16384 and 3616 bytes pass; one byte more ends here.
            why = "it is larger than " + std::to_string(maxBytes) + " bytes";
            result = FileRead::TooLarge;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A partial read is dropped, so `bytes` holds either the whole file or nothing.
    if (result != FileRead::Read)
        bytes.clear();
    return result;
}

std::FILE* OpenRegularFileStream(const std::string& path, std::uint64_t maxBytes) {
    int fd = -1;
    std::string why;
    if (OpenRegularFile(path, maxBytes, fd, why) != FileRead::Read)
        return nullptr;
    // The stream owns the descriptor from here and fclose closes it; if fdopen fails, it is still
    // ours to close.
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
}

} // namespace bopple
