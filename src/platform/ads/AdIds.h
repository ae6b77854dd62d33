#pragma once
// The game's ad identifiers. They are build settings (the CMake cache
// variables BOPPLE_ADS_APP_ID, BOPPLE_ADS_BANNER_ID, BOPPLE_ADS_INTERSTITIAL_ID
// and BOPPLE_ADS_REWARDED_ID, checked and generated into BuildSettings.h),
// never literals in code.
#include "BuildSettings.h"

#include <string_view>

namespace bopple {

inline constexpr std::string_view kAdsAppId = settings::kAdsAppId;
inline constexpr std::string_view kAdsBannerId = settings::kAdsBannerId;
inline constexpr std::string_view kAdsInterstitialId = settings::kAdsInterstitialId;
inline constexpr std::string_view kAdsRewardedId = settings::kAdsRewardedId;

} // namespace bopple
