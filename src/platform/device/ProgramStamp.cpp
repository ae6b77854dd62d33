/*
 * Joins the running executable's path, size and modification time, one to a line, or gives an
 * empty string when one of them cannot be read or the build is not for Linux.
 */
#include "platform/device/ProgramStamp.h"

#include <filesystem>
#include <system_error>

namespace bopple {

std::string ProgramStamp() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "";
    const auto size = std::filesystem::file_size(program, ec);
    if (ec)
        return "";
    const auto changed = std::filesystem::last_write_time(program, ec);
    if (ec)
        return "";
    return program.string() + "\n" + std::to_string(size) + "\n" +
           std::to_string(changed.time_since_epoch().count());
#else
    return "";
#endif
}

} // namespace bopple
