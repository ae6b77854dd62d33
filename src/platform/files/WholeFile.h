#pragma once
// Files written whole or not at all. A regular file (or a path not there yet)
// is written to a temporary file of its own in the same folder, flushed to
// the disk and renamed over the old one, and the folder is flushed too: a
// reader sees the old file or the new one, never half of one, and a failed
// write leaves the old file as it was. A path that is a device or a pipe is
// written straight into, and left in place whatever happens. A write that was
// killed leaves its temporary file behind: each write removes those beside
// its file that are surely ours (named as TemporaryNameFor names them, for a
// file of the same extension, made by this user, beginning as the new file
// does or empty) and whose writer is no longer running. Nothing else is ever
// removed.
#include <initializer_list>
#include <string>
#include <string_view>

namespace bopple {

// How far a written file is taken. What the player keeps (the stored rank)
// goes to the disk before the call returns. What is kept only to be
// quicker next time (shader binaries, the table's picture) may be lost in
// a crash, and is written from a frame, so it goes to the system only.
enum class Keeping { OnDisk, Cache };

// False, with the reason in `error`, when the file could not be written.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);
// The same, the file being `parts` one after another.
bool WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> parts,
                    std::string& error, Keeping keeping = Keeping::OnDisk);

// A name in the folder of `path` that no other write, in this process or
// another, uses at the same time: path.<pid>.<counter>.tmp.
std::string TemporaryNameFor(const std::string& path);

} // namespace bopple
