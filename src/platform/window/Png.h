#pragma once
// Writes pictures as PNG files (libpng): 8-bit RGBA, rows from the top.
#include <string>
#include <vector>

namespace bopple {

// False, with the reason in `error` when given, if the file cannot be
// written or `rgba` is not width x height x 4 bytes.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgba, std::string* error = nullptr);

} // namespace bopple
