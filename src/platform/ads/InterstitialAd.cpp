/*
 * Hands a show request to the SDK, which decides whether it goes on screen; once destroyed, does
 * nothing.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdsSdk.h"

namespace bopple {

InterstitialAd::InterstitialAd(AdsSdk& sdk, std::string unitId)
    : Ad(sdk, AdKind::Interstitial, std::move(unitId)) {}

void InterstitialAd::Show() {
    if (Sdk())
        Sdk()->ShowFullScreen(*this);
}

} // namespace bopple
