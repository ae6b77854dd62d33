#pragma once
// Files written whole or not at all. A regular file (or a path not there yet)
// is written to a temporary file of its own in the same folder, flushed to
// the disk and renamed over the old one, and the folder is flushed too: a
// reader sees the old file or the new one, never half of one, and a failed
// write leaves the old file as it was. Only our own temporary file is ever
// removed. A path that is a device or a pipe is written straight into, and
// left in place whatever happens.
#include <string>
#include <string_view>

namespace bopple {

// False, with the reason in `error`, when the file could not be written.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

// A name in the folder of `path` that no other write, in this process or
// another, uses at the same time: path.<pid>.<counter>.tmp.
std::string TemporaryNameFor(const std::string& path);

} // namespace bopple
