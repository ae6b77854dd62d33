#pragma once
// A folder of one test's own: made fresh under the system's temporary folder
// with a name no other run can have (mkdtemp), and removed with everything in
// it when the test is done. Two test runs on one machine never share one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace bopple::test {

struct TempFolder {
    explicit TempFolder(std::string_view label = "test") {
        std::string name =
            (std::filesystem::temp_directory_path() / ("bopple-" + std::string(label) + "-XXXXXX"))
                .string();
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()))
            path = buffer.data();
        else
            ADD_FAILURE() << "cannot make a temporary folder like " << name;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(std::string_view name) const { return path / name; }
    std::string str() const { return path.string(); }

    std::filesystem::path path;
};

// The names of what a folder holds, sorted.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace bopple::test
