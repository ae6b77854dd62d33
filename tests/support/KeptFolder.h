#pragma once
// Where a test program keeps what it writes for a person to look at or listen
// to (pictures of the screens, the recorded sound run): a folder of this run's
// own, made on first use under $BOPPLE_SHOT_DIR (or the build's tests/kept)
// with a name no other run can have, and named once on standard error. It
// stays after the run, so that its pictures can be looked at, for a day:
// each new run clears away the runs' folders last written to before that
// (every test is its own run, so they would pile up by hundreds).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifndef BOPPLE_KEPT_DIR
#define BOPPLE_KEPT_DIR "kept"
#endif

namespace bopple::test {

// Removes the runs' folders under `base` not written to for a day. None
// that a run still writes to is that old; one that another run removes at
// the same moment is simply gone.
inline void ClearOldRuns(const std::filesystem::path& base) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code entryError;
        if (name.rfind("run-", 0) == 0 && it->is_directory(entryError) &&
            fs::last_write_time(it->path(), entryError) < dayAgo && !entryError)
            fs::remove_all(it->path(), entryError);
    }
}

inline const std::filesystem::path& KeptFolder() {
    static const std::filesystem::path folder = [] {
        const char* setting = std::getenv("BOPPLE_SHOT_DIR");
        const std::filesystem::path base = setting && *setting ? setting : BOPPLE_KEPT_DIR;
        std::error_code ec;
        std::filesystem::create_directories(base, ec);
        ClearOldRuns(base);
        std::string name = (base / "run-XXXXXX").string();
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data())) {
            ADD_FAILURE() << "cannot make a folder like " << name;
            return std::filesystem::path();
        }
        std::fprintf(stderr, "pictures and recordings of this run: %s\n", buffer.data());
        return std::filesystem::path(buffer.data());
    }();
    return folder;
}

// `name` in this run's kept folder.
inline std::string ShotPath(const std::string& name) {
    return (KeptFolder() / name).string();
}

} // namespace bopple::test
