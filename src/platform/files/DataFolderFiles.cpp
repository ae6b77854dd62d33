#include "platform/files/DataFolderFiles.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace bopple {

namespace {

namespace fs = std::filesystem;

bool StartsWith(const std::string& name, const std::string& start) {
    return name.compare(0, start.size(), start) == 0;
}

// A name directly in the data folder that is one of its kept files or
// derived from one (store.txt.unreadable, backdrop.bin.123.4.tmp).
bool IsKeptName(const std::string& name) {
    for (const std::string kept : {kStoreFileName, kBackdropFileName, kShareSnapshotFileName})
        if (name == kept || StartsWith(name, kept + "."))
            return true;
    return false;
}

// The path as it really is: links and "." and ".." resolved as far as it
// exists, relative to the working folder.
fs::path Resolved(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec)
        return fs::path(path).lexically_normal();
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : resolved;
}

bool SameFile(const struct stat& a, const std::string& path) {
    struct stat b {};
    return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool WritesOverKeptFile(const std::string& output, const std::string& dataFolder,
                        std::string& kept) {
    if (output.empty() || dataFolder.empty())
        return false;
    const fs::path folder = Resolved(dataFolder);
    const fs::path target = Resolved(output);

    // By where it lands.
    const fs::path inside = target.lexically_relative(folder);
    if (!inside.empty() && *inside.begin() != ".." && *inside.begin() != ".") {
        const std::string first = inside.begin()->string();
        const bool direct = std::next(inside.begin()) == inside.end();
        if ((direct && IsKeptName(first)) || (!direct && first == kProgramsFolderName)) {
            kept = (folder / inside).string();
            return true;
        }
    }

    // By what it is: a hard link elsewhere to a kept file is that file.
    struct stat seen {};
    if (::stat(output.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode))
        return false;
    std::error_code ec;
    for (const std::string name : {kStoreFileName, kBackdropFileName, kShareSnapshotFileName})
        if (SameFile(seen, (folder / name).string())) {
            kept = (folder / name).string();
            return true;
        }
    for (const auto* sub : {"", kProgramsFolderName}) {
        const fs::path where = folder / sub;
        for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if ((*sub || IsKeptName(name)) && SameFile(seen, it->path().string())) {
                kept = it->path().string();
                return true;
            }
        }
        ec.clear();
    }
    return false;
}

} // namespace bopple
