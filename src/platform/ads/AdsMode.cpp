/*
 * Converts an ads mode from and to its text. Matching is exact and case-sensitive, so "Fill"
 * parses to nullopt; a value outside the enum is named "fill".
 */
#include "platform/ads/AdsMode.h"

namespace bopple {

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    if (text == "fill")
        return AdsMode::Fill;
    if (text == "fail")
        return AdsMode::Fail;
    if (text == "off")
        return AdsMode::Off;
    return std::nullopt;
}

const char* AdsModeName(AdsMode mode) {
    switch (mode) {
    case AdsMode::Fill:
        return "fill";
    case AdsMode::Fail:
        return "fail";
    case AdsMode::Off:
        return "off";
    }
    return "fill";
}

} // namespace bopple
