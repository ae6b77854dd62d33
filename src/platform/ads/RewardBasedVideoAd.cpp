/*
 * Asks the SDK for the full-screen slot shared with interstitials; does nothing once the ad is
 * destroyed.
 */
#include "platform/ads/RewardBasedVideoAd.h"

#include "platform/ads/AdsSdk.h"

namespace bopple {

RewardBasedVideoAd::RewardBasedVideoAd(AdsSdk& sdk, std::string unitId)
    : Ad(sdk, AdKind::RewardedVideo, std::move(unitId)) {}

void RewardBasedVideoAd::Show() {
    if (Sdk())
        Sdk()->ShowFullScreen(*this);
}

} // namespace bopple
