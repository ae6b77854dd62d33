#pragma once
// The system's clipboard, through SDL: false where there is none (no window,
// headless).
#include <string>

namespace bopple {

bool CopyToClipboard(const std::string& text);

} // namespace bopple
