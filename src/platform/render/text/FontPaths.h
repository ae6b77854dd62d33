#pragma once
// Where the web build's font is: one face with Japanese glyphs, cut down to
// what the game's texts use, at a fixed path in the page's data file (the
// browser has no fontconfig to ask).
namespace bopple {

inline constexpr const char* kWebFontPath = "/fonts/bopple.ttf";

} // namespace bopple
