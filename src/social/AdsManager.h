#pragma once
// The game's ads: a banner at the bottom, an interstitial between plays and a
// rewarded video, on the engine's ads layer (Services::ads). The game hands it
// what to do when an ad closes or fails; until then those are do-nothing
// defaults, so a closed or failed ad still reloads.
#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>

namespace bopple {

class AdsManager : public Component {
public:
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardBasedVideoAd> rewardBasedVideo;

    std::function<void()> interstatialCallbackFunction;
    std::function<void()> rewardClosedCallbackFunction;
    std::function<void()> rewardRewardedCallbackFunction;
    std::function<void()> interstatialFailedCallbackFunction;
    std::function<void()> rewardFailedCallbackFunction;

    // The default callback: does nothing.
    void dummy();

    // Installs the defaults, starts the SDK, and requests the banner and the
    // first interstitial.
    void AdsInitialize();

    void RequestBanner();
    void HideBanner();
    void ShowBanner();

    void RequestInterstitial();
    void InterstitialAdClosed(const AdSender& sender, const AdArgs& e);
    void InterstitialAdFailed(const AdSender& sender, const AdFailedToLoadArgs& e);
    // Shows the interstitial if one is loaded; otherwise requests one and
    // reports the failure at once, before returning.
    void ShowInterstitial();

    void RequestRewardBasedVideo();
    void HandleRewardBasedVideoFailedToLoad(const AdSender& sender, const AdFailedToLoadArgs& e);
    void HandleRewardBasedVideoClosed(const AdSender& sender, const AdArgs& e);
    void HandleRewardBasedVideoRewarded(const AdSender& sender, const Reward& reward);
    // Shows the rewarded video if one is loaded; otherwise requests one and
    // reports the failure at once, before returning.
    void ShowReward();

    void SetRewardClosedCallBack(std::function<void()> callback);
    void SetRewardRewardedCallBack(std::function<void()> callback);
    void SetRewardFailedCallBack(std::function<void()> callback);
    void SetInterstitialCallBack(std::function<void()> callback);
    void SetInterstitialFailedCallBack(std::function<void()> callback);

    // Lets go of the ads, so nothing reports to a manager that is gone.
    void OnDestroy() override;
};

} // namespace bopple
