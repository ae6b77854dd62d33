#pragma once
// A full-screen video that gives a reward once watched. Shown and closed like
// an interstitial; on closing it reports OnAdRewarded and then OnAdClosed.
#include "platform/ads/Ad.h"

namespace bopple {

class RewardBasedVideoAd : public Ad {
public:
    RewardBasedVideoAd(AdsSdk& sdk, std::string unitId);

    void Show();

    AdEvent<Reward> OnAdRewarded;
};

} // namespace bopple
