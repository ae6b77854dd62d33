/*
 * Keeps a banner, an interstitial and a rewarded video on the ads layer and passes their outcomes
 * to callbacks the game can replace. AdsInitialize comes first: it fills callback fields, starts
 * the SDK, then requests the banner and an interstitial, while the rewarded video waits for a
 * request of its own. Closing an interstitial or a rewarded video requests the next load before
 * the game's callback runs. Asking to show one that is not loaded requests it and runs the failure
 * callback instead.
 */
#include "social/AdsManager.h"

#include "platform/ads/AdIds.h"
#include "platform/ads/AdsSdk.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"

#include <string>
#include <utility>

namespace bopple {

void AdsManager::dummy() {}

// Set custom callbacks after this call, because four of the five fields are overwritten here.
// rewardRewardedCallbackFunction gets no default and may stay empty, which its handler checks
// before calling it.
void AdsManager::AdsInitialize() {
    interstatialCallbackFunction = [this] {
        dummy();
    };
    rewardClosedCallbackFunction = [this] {
        dummy();
    };
    interstatialFailedCallbackFunction = [this] {
        dummy();
    };
    rewardFailedCallbackFunction = [this] {
        dummy();
    };

    AdsSdk& ads = GetServices().ads;
    ads.Initialize([] {});
    ads.Initialize(kAdsAppId);

    RequestBanner();
    RequestInterstitial();
}

void AdsManager::RequestBanner() {
    // The size is in the SDK's units; AdsPresenter scales it to the canvas width when it draws the
    // strip.
    bannerView = std::make_unique<BannerView>(GetServices().ads, std::string(kAdsBannerId),
                                              AdSize{320, 50}, AdPosition::Bottom);
    bannerView->LoadAd(AdRequest{});
}

void AdsManager::HideBanner() {
    // There is no banner before RequestBanner or after OnDestroy, so hiding and showing do nothing
    // then.
    if (bannerView)
        bannerView->Hide();
}

void AdsManager::ShowBanner() {
    if (bannerView)
        bannerView->Show();
}

// Called from inside the old interstitial's own reports too: the ads layer
// copies what it needs before calling, so the old one may go here.
void AdsManager::RequestInterstitial() {
    if (interstitial)
        interstitial->Destroy();
    interstitial =
        std::make_unique<InterstitialAd>(GetServices().ads, std::string(kAdsInterstitialId));
    interstitial->LoadAd(AdRequest{});
    interstitial->OnAdClosed.Subscribe(
        [this](const AdSender& sender, const AdArgs& e) { InterstitialAdClosed(sender, e); });
    interstitial->OnAdFailedToLoad.Subscribe(
        [this](const AdSender& sender, const AdFailedToLoadArgs& e) {
            InterstitialAdFailed(sender, e);
        });
}

void AdsManager::InterstitialAdClosed(const AdSender& /*sender*/, const AdArgs& /*e*/) {
    // The new request comes first, so a callback that calls ShowInterstitial deals with the
    // replacement and not with the ad that just closed.
    RequestInterstitial();
    if (interstatialCallbackFunction)
        interstatialCallbackFunction();
}

void AdsManager::InterstitialAdFailed(const AdSender& sender, const AdFailedToLoadArgs& e) {
    RequestInterstitial();
    if (interstatialFailedCallbackFunction) {
        Log& log = GetServices().log;
        log.Debug(std::string(77, '='));
        log.Debug(sender.ToString());
        log.Debug(e.ToString());
        interstatialFailedCallbackFunction();
    }
}

void AdsManager::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded()) {
        // The result of a shown ad arrives later through InterstitialAdClosed. Returning here
        // keeps the failure callback for the case where nothing was shown.
        interstitial->Show();
        return;
    }
    RequestInterstitial();
    if (interstatialFailedCallbackFunction)
        interstatialFailedCallbackFunction();
}

void AdsManager::RequestRewardBasedVideo() {
    // One object serves every rewarded video. Its handlers are subscribed only when it is created,
    // so later calls just load again and a close is not reported twice.
    if (!rewardBasedVideo) {
        rewardBasedVideo =
            std::make_unique<RewardBasedVideoAd>(GetServices().ads, std::string(kAdsRewardedId));
        rewardBasedVideo->OnAdFailedToLoad.Subscribe(
            [this](const AdSender& sender, const AdFailedToLoadArgs& e) {
                HandleRewardBasedVideoFailedToLoad(sender, e);
            });
        rewardBasedVideo->OnAdClosed.Subscribe([this](const AdSender& sender, const AdArgs& e) {
            HandleRewardBasedVideoClosed(sender, e);
        });
        rewardBasedVideo->OnAdRewarded.Subscribe(
            [this](const AdSender& sender, const Reward& reward) {
                HandleRewardBasedVideoRewarded(sender, reward);
            });
    }
    rewardBasedVideo->LoadAd(AdRequest{});
}

// A failed load is not passed on: rewardFailedCallbackFunction runs only from ShowReward, when the
// player asks for a video that is not there.
void AdsManager::HandleRewardBasedVideoFailedToLoad(const AdSender& /*sender*/,
                                                    const AdFailedToLoadArgs& /*e*/) {}

void AdsManager::HandleRewardBasedVideoClosed(const AdSender& /*sender*/, const AdArgs& /*e*/) {
    RequestRewardBasedVideo();
    if (rewardClosedCallbackFunction)
        rewardClosedCallbackFunction();
}

// The reward's contents are not handed on; the callback learns only that one was earned.
void AdsManager::HandleRewardBasedVideoRewarded(const AdSender& /*sender*/,
                                                const Reward& /*reward*/) {
    RequestRewardBasedVideo();
    if (rewardRewardedCallbackFunction)
        rewardRewardedCallbackFunction();
}

void AdsManager::ShowReward() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        return;
    }
    // AdsInitialize requests no rewarded video, so the first ShowReward ends here unless
    // RequestRewardBasedVideo was called earlier and its load has finished.
    RequestRewardBasedVideo();
    if (rewardFailedCallbackFunction)
        rewardFailedCallbackFunction();
}

// Replaces the current callback rather than adding to it. An empty function is allowed and turns
// the report off, as with the other setters.
void AdsManager::SetRewardClosedCallBack(std::function<void()> callback) {
    rewardClosedCallbackFunction = std::move(callback);
}

void AdsManager::SetRewardRewardedCallBack(std::function<void()> callback) {
    rewardRewardedCallbackFunction = std::move(callback);
}

void AdsManager::SetRewardFailedCallBack(std::function<void()> callback) {
    rewardFailedCallbackFunction = std::move(callback);
}

void AdsManager::SetInterstitialCallBack(std::function<void()> callback) {
    interstatialCallbackFunction = std::move(callback);
}

void AdsManager::SetInterstitialFailedCallBack(std::function<void()> callback) {
    interstatialFailedCallbackFunction = std::move(callback);
}

void AdsManager::OnDestroy() {
    // The ads' handlers capture this, so the ads must not outlive the manager.
    bannerView.reset();
    interstitial.reset();
    rewardBasedVideo.reset();
}

} // namespace bopple
