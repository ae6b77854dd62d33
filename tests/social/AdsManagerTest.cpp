/*
 * Runs AdsManager against a simulated ads SDK, checking which ads it requests, shows and reloads
 * and which callbacks it makes. Each test initialises the manager, advances simulated time to a
 * chosen second, and then reads the SDK's event names, the log and its own callback counters. The
 * SDK's mode decides whether a load succeeds, fails or is never answered. Show requests with
 * nothing loaded fail within the call itself, whereas load results and closings arrive on later
 * frames. Ad ids tell a reloaded ad from the one before it.
 */
#include "social/AdsManager.h"
#include "platform/ads/AdIds.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/AdsTestSupport.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace bopple {
namespace {

// One simulated frame, used to stop just before an event or to allow for a report that comes a
// frame late.
constexpr double kFrame = FrameLoop::kHeadlessFrameSeconds;

// The world is declared first because the SDK reference and the manager are both taken from it.
struct AdsManagerTest : ::testing::Test {
    test::AdsWorld world;
    AdsSdk& ads = world.services.ads;
    AdsManager& manager = world.scene.CreateObject("AdsManager").AddComponent<AdsManager>();

    // Builds the sender line a failure should log for one ad id, through the same ToString as the
    // ad types rather than a copied string.
    std::string InterstitialText(std::uint32_t id) const {
        return AdSender{AdKind::Interstitial, std::string(kAdsInterstitialId), id}.ToString();
    }
    const std::vector<std::string>& LogLines() const { return world.services.log.Recent(); }
};

TEST_F(AdsManagerTest, InitializeInstallsTheDefaultsAndRequestsBannerAndInterstitial) {
    manager.AdsInitialize();
    EXPECT_TRUE(manager.interstatialCallbackFunction);
    EXPECT_TRUE(manager.rewardClosedCallbackFunction);
    EXPECT_TRUE(manager.interstatialFailedCallbackFunction);
    EXPECT_TRUE(manager.rewardFailedCallbackFunction);
    // This callback is the one left without a default, so it stays empty until a caller sets it.
    EXPECT_FALSE(manager.rewardRewardedCallbackFunction);
    ASSERT_TRUE(manager.bannerView && manager.interstitial);
    // A rewarded video is not requested at start; the first request has to come from elsewhere.
    EXPECT_FALSE(manager.rewardBasedVideo);
    EXPECT_EQ(manager.bannerView->UnitId(), kAdsBannerId);
    EXPECT_EQ(manager.bannerView->Size().width, 320);
    EXPECT_EQ(manager.bannerView->Size().height, 50);
    EXPECT_EQ(manager.bannerView->Position(), AdPosition::Bottom);
    EXPECT_EQ(manager.interstitial->UnitId(), kAdsInterstitialId);
    EXPECT_EQ(ads.AppId(), kAdsAppId);
    EXPECT_EQ(world.AdWhats(), (std::vector<std::string>{"initialize", "initialize", "banner_load",
                                                         "interstitial_load"}));
}

// Whatever the mode, asking to show before anything has loaded reports the
// failure at once and starts a new load.
TEST_F(AdsManagerTest, ShowingWithNoneLoadedFailsBeforeReturningAndStartsANewLoad) {
    for (const AdsMode mode : {AdsMode::Fill, AdsMode::Fail, AdsMode::Off}) {
        // Each mode gets a world of its own, so the load counts start from zero and the mode is in
        // force before the first request.
        test::AdsWorld w;
        w.services.ads.SetMode(mode);
        auto& m = w.scene.CreateObject("AdsManager").AddComponent<AdsManager>();
        m.AdsInitialize();
        int failed = 0;
        m.SetInterstitialFailedCallBack([&] { ++failed; });
        // The failed show replaces the ad, so the id is noted first and must differ afterwards.
        const std::uint32_t before = m.interstitial->Id();
        m.ShowInterstitial();
        EXPECT_EQ(failed, 1) << AdsModeName(mode);
        EXPECT_NE(m.interstitial->Id(), before) << AdsModeName(mode);
        EXPECT_EQ(w.CountAd("interstitial_load"), 2) << AdsModeName(mode);
        EXPECT_EQ(w.CountAd("interstitial_show"), 0) << AdsModeName(mode);
        EXPECT_FALSE(w.services.ads.IsInterstitialShowing());
        EXPECT_TRUE(w.services.log.Recent().empty()) << "the synchronous failure logs nothing";
    }
}

TEST_F(AdsManagerTest, FillShowsClosesByItselfAndLoadsAFreshInterstitial) {
    manager.AdsInitialize();
    std::vector<double> closedAt;
    std::vector<bool> freshAtClose;
    // Filled in just before the ad is shown and read by the closing callback through its
    // reference, to tell the ad that closed from its replacement.
    std::uint32_t shownId = 0;
    manager.SetInterstitialCallBack([&] {
        closedAt.push_back(world.Now());
        freshAtClose.push_back(manager.interstitial->Id() != shownId &&
                               !manager.interstitial->IsLoaded());
    });
    // A load takes 0.5 s: one frame earlier the ad must not be ready, and on the frame at 0.5 s it
    // must be.
    world.RunUntil(0.5 - kFrame);
    EXPECT_FALSE(manager.interstitial->IsLoaded());
    world.RunUntil(0.5);
    ASSERT_TRUE(manager.interstitial->IsLoaded());

    world.RunUntil(2.0);
    shownId = manager.interstitial->Id();
    manager.ShowInterstitial();
    EXPECT_TRUE(ads.IsInterstitialShowing());
    EXPECT_TRUE(closedAt.empty());
    world.RunUntil(3.0);
    EXPECT_TRUE(closedAt.empty()) << "closes after a second, reported on the next frame";
    world.RunFrames(1);
    ASSERT_EQ(closedAt.size(), 1u);
    EXPECT_NEAR(closedAt[0], 3.0 + kFrame, 1e-9);
    EXPECT_TRUE(freshAtClose[0]) << "the closed handler reloads before calling back";
    EXPECT_FALSE(ads.IsInterstitialShowing());
    world.RunUntil(closedAt[0] + 0.5);
    EXPECT_TRUE(manager.interstitial->IsLoaded());
    // The long wait shows that the replacement ad loads but is not shown on its own, so no second
    // closing follows.
    world.RunUntil(20.0);
    EXPECT_EQ(closedAt.size(), 1u);
    EXPECT_TRUE(LogLines().empty());

    EXPECT_EQ(world.AdWhats(),
              (std::vector<std::string>{"initialize", "initialize", "banner_load",
                                        "interstitial_load", "initialized", "initialized",
                                        "banner_loaded", "interstitial_loaded", "interstitial_show",
                                        "closed", "interstitial_load", "interstitial_loaded"}));
}

// Offline the game's handler reloads at once on every failure; the reports
// still reach it, each on a later frame, spaced 1, 2, 4, ... 60 s apart.
TEST_F(AdsManagerTest, FailReportsOnLaterFramesWithThreeLogLinesAndBacksOff) {
    ads.SetMode(AdsMode::Fail);
    manager.AdsInitialize();
    // Noted so the first failure can be shown to arrive on a later frame than the request.
    const std::uint64_t initFrame = world.services.clock.Frames();
    // Holds the id of the ad whose failure is awaited. The callback runs after the reload, so it
    // checks the log against this id and then moves on to the new one.
    std::uint32_t failingId = manager.interstitial->Id();
    std::vector<double> times;
    std::vector<std::uint64_t> frames;
    manager.SetInterstitialFailedCallBack([&] {
        times.push_back(world.Now());
        frames.push_back(world.services.clock.Frames());
        const auto& log = LogLines();
        // Guards the indexing below. A fatal check leaves only the callback, not the whole test.
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[log.size() - 3], std::string(77, '='));
        EXPECT_EQ(log[log.size() - 2], InterstitialText(failingId));
        EXPECT_EQ(log[log.size() - 1], "ad failed to load: No fill.");
        EXPECT_NE(manager.interstitial->Id(), failingId) << "reloaded before calling back";
        failingId = manager.interstitial->Id();
    });
    world.RunUntil(600.0);

    // The first seven reports come at 0.5, 1.5, 3.5, 7.5, 15.5, 31.5 and 63.5 s. Eight more follow
    // a minute apart up to 543.5 s, and the next would be at 603.5 s, past the end of the run.
    ASSERT_EQ(times.size(), 15u) << "0.5 s, then 1 .. 32 s, then one a minute";
    EXPECT_GT(frames[0], initFrame);
    EXPECT_NEAR(times[0], 0.5, 1e-9);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(frames[i], frames[i - 1]);
        // Gap i is 2 to the power i - 1, capped at 60: gap 1 is 1 s, gap 6 is 32 s, and gap 7
        // would be 64 s but is held to 60.
        const double expected = std::min(std::ldexp(1.0, static_cast<int>(i) - 1), 60.0);
        EXPECT_NEAR(times[i] - times[i - 1], expected, 1e-6) << "gap " << i;
    }
    EXPECT_EQ(LogLines().size(), 45u) << "three lines a report, no others";
    EXPECT_EQ(world.CountAd("failed"), 16) << "15 interstitial and the banner's one";
    // The first request plus one reload for each of the 15 reports.
    EXPECT_EQ(world.CountAd("interstitial_load"), 16);
}

TEST_F(AdsManagerTest, WithoutAFailedCallbackNothingIsLoggedButTheAdStillReloads) {
    ads.SetMode(AdsMode::Fail);
    manager.AdsInitialize();
    manager.SetInterstitialFailedCallBack(nullptr);
    world.RunUntil(10.0);
    EXPECT_TRUE(LogLines().empty());
    // The next failure would be at 15.5 s, after the run has ended, so five loads is the full
    // count.
    EXPECT_EQ(world.CountAd("interstitial_load"), 5) << "0, 0.5, 1.5, 3.5 and 7.5 s";
    manager.ShowInterstitial(); // no callback to call: just a reload
    EXPECT_EQ(world.CountAd("interstitial_load"), 6);
}

TEST_F(AdsManagerTest, OffLoadsNothingLogsNothingAndShowingStillFailsAtOnce) {
    ads.SetMode(AdsMode::Off);
    manager.AdsInitialize();
    int failed = 0;
    int closed = 0;
    manager.SetInterstitialFailedCallBack([&] { ++failed; });
    manager.SetInterstitialCallBack([&] { ++closed; });
    world.RunUntil(600.0);
    EXPECT_FALSE(manager.interstitial->IsLoaded());
    EXPECT_FALSE(manager.bannerView->IsShown());
    // In this mode a load gets no answer at all, neither success nor failure, so ten minutes pass
    // without a callback.
    EXPECT_EQ(failed, 0);
    manager.ShowInterstitial();
    EXPECT_EQ(failed, 1);
    world.RunUntil(660.0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(LogLines().empty());
    // The second interstitial_load comes from the failed show. No "initialized" entry appears,
    // because that report does not arrive in this mode either.
    EXPECT_EQ(world.AdWhats(),
              (std::vector<std::string>{"initialize", "initialize", "banner_load",
                                        "interstitial_load", "interstitial_load"}));
}

// With only the do-nothing defaults, a closed ad still reloads and a failed
// one still logs its three lines.
TEST_F(AdsManagerTest, TheDefaultsReloadOnCloseAndLogOnFailure) {
    manager.AdsInitialize();
    world.RunUntil(0.5);
    const std::uint32_t shown = manager.interstitial->Id();
    manager.ShowInterstitial();
    // Shown at 0.5 s, the ad closes at 1.5 s, is reported a frame later, and its replacement is
    // ready about 2.02 s.
    world.RunUntil(2.5);
    EXPECT_EQ(world.CountAd("closed"), 1);
    EXPECT_NE(manager.interstitial->Id(), shown);
    EXPECT_TRUE(manager.interstitial->IsLoaded());
    EXPECT_TRUE(LogLines().empty());

    // The mode changes after the replacement has loaded, so that ad can still be shown and closed;
    // only the load after it fails.
    ads.SetMode(AdsMode::Fail);
    const std::uint32_t failing = manager.interstitial->Id();
    manager.ShowInterstitial();
    // Shown at 2.5 s, this ad closes about 3.52 s and the next load fails about 4.02 s. A further
    // failure would come about 5.02 s, so stopping at 5 s leaves exactly one.
    world.RunUntil(5.0);
    EXPECT_EQ(world.CountAd("closed"), 2);
    ASSERT_EQ(world.CountAd("failed"), 1);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{std::string(77, '='), InterstitialText(failing + 1),
                                        "ad failed to load: No fill."}))
        << "the shown one closed; the next one failed";
}

TEST_F(AdsManagerTest, TheBannerShowsAndHides) {
    manager.HideBanner(); // before initialising: nothing to hide
    manager.ShowBanner();
    manager.AdsInitialize();
    world.RunUntil(0.5);
    ASSERT_TRUE(manager.bannerView->IsShown());
    EXPECT_EQ(ads.ShownBanner(), manager.bannerView.get());
    manager.HideBanner();
    EXPECT_FALSE(manager.bannerView->IsShown());
    EXPECT_EQ(ads.ShownBanner(), nullptr);
    manager.ShowBanner();
    EXPECT_TRUE(manager.bannerView->IsShown());
    // The calls made before initialising are not counted, and neither is the banner's first
    // appearance on loading.
    EXPECT_EQ(world.CountAd("banner_hide"), 1);
    EXPECT_EQ(world.CountAd("banner_show"), 1);
}

TEST_F(AdsManagerTest, TheRewardedVideoRewardsClosesAndReloads) {
    manager.AdsInitialize();
    int failed = 0;
    std::vector<std::string> order;
    manager.SetRewardFailedCallBack([&] { ++failed; });
    manager.SetRewardRewardedCallBack([&] { order.push_back("rewarded"); });
    manager.SetRewardClosedCallBack([&] { order.push_back("closed"); });

    // With no video requested yet, this reports a failure at once and makes the first request,
    // which is why rewardBasedVideo exists just below.
    manager.ShowReward(); // none yet
    EXPECT_EQ(failed, 1);
    ASSERT_TRUE(manager.rewardBasedVideo);
    EXPECT_EQ(manager.rewardBasedVideo->UnitId(), kAdsRewardedId);
    EXPECT_EQ(world.CountAd("rewarded_load"), 1);
    world.RunUntil(0.5);
    ASSERT_TRUE(manager.rewardBasedVideo->IsLoaded());

    manager.ShowReward();
    // A rewarded video on screen counts as an interstitial for this query.
    EXPECT_TRUE(ads.IsInterstitialShowing());
    EXPECT_TRUE(order.empty());
    world.RunUntil(3.0);
    EXPECT_EQ(order, (std::vector<std::string>{"rewarded", "closed"}));
    // One load from the first failed show, one from the reward handler and one from the closed
    // handler.
    EXPECT_EQ(world.CountAd("rewarded_load"), 3) << "each handler reloads";
    EXPECT_TRUE(manager.rewardBasedVideo->IsLoaded());
    EXPECT_EQ(failed, 1);
}

TEST_F(AdsManagerTest, AFailedRewardedVideoIsNotRetried) {
    ads.SetMode(AdsMode::Fail);
    manager.AdsInitialize();
    manager.RequestRewardBasedVideo();
    world.RunUntil(600.0);
    // Unlike an interstitial, which reloads on each failure, the video stays at its single request
    // for the whole ten minutes.
    EXPECT_EQ(world.CountAd("rewarded_load"), 1);
    EXPECT_FALSE(manager.rewardBasedVideo->IsLoaded());
}

TEST_F(AdsManagerTest, AManagerThatIsDestroyedHearsNoMoreReports) {
    manager.AdsInitialize();
    int closed = 0;
    manager.SetInterstitialCallBack([&] { ++closed; });
    world.RunUntil(0.5);
    manager.ShowInterstitial();
    // The ad is still on screen here and its closing is due a second after it was shown.
    // Destroying the manager must take the ad down and drop that report, or the SDK would call
    // into an object that is gone.
    world.scene.Destroy(manager.Object());
    world.RunUntil(5.0);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(ads.IsInterstitialShowing());
    EXPECT_EQ(ads.PendingReports(), 0u);
}

} // namespace
} // namespace bopple
