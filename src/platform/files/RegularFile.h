#pragma once
// Every file the game reads goes through here: a regular file only, opened
// without blocking (a pipe or a device in a file's place neither holds up
// the start nor feeds it without end) and checked for its type before a
// byte is read, and no larger than the cap its reader gives. What is wrong
// with a file is said in `why`; the reader then does without that file.
#include <cstdint>
#include <cstdio>
#include <string>

namespace bopple {

enum class FileRead {
    Read,       // the file is there and was read (or opened)
    Missing,    // nothing at that path
    CannotOpen, // there, but not ours to open (permissions)
    NotRegular, // a folder, a pipe, a device, a socket
    TooLarge,   // larger than the cap
    Failed,     // reading it failed
};

// The whole file, at most `maxBytes` long, into `bytes`.
FileRead ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes,
                         std::string& why);

// The file opened for reading, as a blocking, close-on-exec descriptor
// (`fd`), when it is a regular file of at most `maxBytes`; its size then in
// `size`. The caller closes it.
FileRead OpenRegularFile(const std::string& path, std::uint64_t maxBytes, int& fd, std::string& why,
                         std::uint64_t* size = nullptr);

// The same as a stdio stream ("rb"), or null.
std::FILE* OpenRegularFileStream(const std::string& path, std::uint64_t maxBytes);

} // namespace bopple
