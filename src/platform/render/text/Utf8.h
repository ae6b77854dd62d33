#pragma once
// UTF-8 decoding for text layout: each character with where its bytes are.
#include <cstddef>
#include <string_view>
#include <vector>

namespace bopple {

struct Utf8Char {
    char32_t code = 0;
    std::size_t offset = 0; // of its first byte
    std::size_t length = 0; // bytes
};

// A malformed byte becomes U+FFFD covering that one byte, so every byte of
// the input belongs to exactly one character.
std::vector<Utf8Char> DecodeUtf8(std::string_view text);

} // namespace bopple
