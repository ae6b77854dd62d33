#pragma once
// PNG files of pictures: 8-bit RGBA, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

namespace bopple {

// Writes `rgba` (width * height * 4 bytes) to `path`, whole or not at all
// (see WholeFile.h): a failed write leaves what was at the path. False, with
// the reason in `error` when given, if the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
              std::string* error = nullptr);
// The same, and false too when `rgba` is not width x height x 4 bytes.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error = nullptr);

// Reads a PNG as RGBA rows from the top (any PNG colour type). False, with
// the reason, if the file cannot be read.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string* error = nullptr);

} // namespace bopple
