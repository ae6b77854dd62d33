#pragma once
// A full-screen ad shown between plays. One load gives one showing: after
// Show() it is no longer loaded, and the game loads a new one (usually from
// its OnAdClosed handler).
#include "platform/ads/Ad.h"

namespace bopple {

class InterstitialAd : public Ad {
public:
    InterstitialAd(AdsSdk& sdk, std::string unitId);

    // Puts the ad on screen if it is loaded and no other full-screen ad is;
    // otherwise does nothing. It closes by itself after the SDK's
    // autoCloseSeconds, or when the window calls AdsSdk::CloseInterstitial.
    void Show();
};

} // namespace bopple
