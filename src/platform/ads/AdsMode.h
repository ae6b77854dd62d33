#pragma once
// How the ads layer behaves on this machine: every load fills, every load
// fails (as offline), or ads are off altogether (nothing loads, nothing is
// reported).
#include <optional>
#include <string_view>

namespace bopple {

enum class AdsMode { Fill, Fail, Off };

// "fill", "fail" or "off"; anything else is empty.
std::optional<AdsMode> ParseAdsMode(std::string_view text);
const char* AdsModeName(AdsMode mode);

} // namespace bopple
