#pragma once
// The game's ad identifiers. They are build settings (the CMake cache
// variables BOPPLE_ADS_APP_ID, BOPPLE_ADS_BANNER_ID, BOPPLE_ADS_INTERSTITIAL_ID
// and BOPPLE_ADS_REWARDED_ID), never literals in code.
#include <string_view>

#if !defined(BOPPLE_ADS_APP_ID) || !defined(BOPPLE_ADS_BANNER_ID) ||                               \
    !defined(BOPPLE_ADS_INTERSTITIAL_ID) || !defined(BOPPLE_ADS_REWARDED_ID)
#error "the ad identifiers are build settings: configure with CMake (BOPPLE_ADS_*)"
#endif

namespace bopple {

inline constexpr std::string_view kAdsAppId = BOPPLE_ADS_APP_ID;
inline constexpr std::string_view kAdsBannerId = BOPPLE_ADS_BANNER_ID;
inline constexpr std::string_view kAdsInterstitialId = BOPPLE_ADS_INTERSTITIAL_ID;
inline constexpr std::string_view kAdsRewardedId = BOPPLE_ADS_REWARDED_ID;

} // namespace bopple
