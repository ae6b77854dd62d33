/*
 * Checks that the ads layer reports loads, failures, closings and rewards at the right game time
 * and never from inside the call that caused them. Ads are built on an AdsSdk, asked to load or
 * show, and headless frames are then run up to a chosen time. The pump in those frames hands due
 * reports to the subscribed handlers. The checks read what the handlers recorded, the state of the
 * SDK and its ads, and the ad events in the trace. Simulated time makes exact delays testable, so
 * most requests are made at a known frame time and compared with it.
 */
#include "platform/ads/AdsSdk.h"
#include "platform/ads/AdIds.h"
#include "platform/ads/AdsTestSupport.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace bopple {
namespace {

// Game time moves in steps of this size, so it is used to stop one frame short of a due time and
// to expect a report exactly one frame late.
constexpr double kFrame = FrameLoop::kHeadlessFrameSeconds;

// Every test gets a new fixture, so game time starts at 0 and no back-off carries over. The world
// must be declared above the reference, which is bound to a member inside it.
struct AdsSdkTest : ::testing::Test {
    test::AdsWorld world;
    AdsSdk& ads = world.services.ads;
};

// What one interstitial reported, and when.
struct Reports {
    // Game times at which the handlers ran, one entry per report in order of arrival; the size
    // therefore also counts the reports.
    std::vector<double> loaded;
    std::vector<double> failed;
    std::vector<double> closed;
    // Runs parallel to failed: the same index gives the time and the text of one failure.
    std::vector<std::string> failedTexts;
};

// Both the world and the reports are captured by reference, so they must outlive any report the ad
// can still deliver. Several ads may be watched into the same Reports, and a test may subscribe
// further handlers to the same event.
void Watch(test::AdsWorld& world, Ad& ad, Reports& reports) {
    ad.OnAdLoaded.Subscribe(
        [&](const AdSender&, const AdArgs&) { reports.loaded.push_back(world.Now()); });
    ad.OnAdFailedToLoad.Subscribe([&](const AdSender& sender, const AdFailedToLoadArgs& e) {
        reports.failed.push_back(world.Now());
        reports.failedTexts.push_back(sender.ToString() + " | " + e.ToString());
    });
    ad.OnAdClosed.Subscribe(
        [&](const AdSender&, const AdArgs&) { reports.closed.push_back(world.Now()); });
}

// A filled and a failed load must take the same time and the same route; only the event that fires
// differs.
TEST_F(AdsSdkTest, LoadsEndAfterTheDelayFromThePumpNeverInsideTheRequest) {
    struct Case {
        AdsMode mode;
        int loaded;
        int failed;
    };
    // Each mode gets its own world, so the failure case does not inherit a clock or a back-off
    // from the fill case.
    for (const Case c : {Case{AdsMode::Fill, 1, 0}, Case{AdsMode::Fail, 0, 1}}) {
        test::AdsWorld w;
        w.services.ads.SetMode(c.mode);
        // Moves the clock off zero, so that a delay wrongly counted from the start of time would
        // show up.
        w.RunFrames(3);
        InterstitialAd ad(w.services.ads, "unit/i");
        Reports reports;
        Watch(w, ad, reports);
        const double asked = w.Now();
        ad.LoadAd(AdRequest{});
        EXPECT_TRUE(reports.loaded.empty() && reports.failed.empty()) << AdsModeName(c.mode);
        w.services.ads.Pump(); // due later: a pump now delivers nothing
        // Stops on the last frame before the load is due.
        w.RunUntil(asked + 0.5 - kFrame);
        EXPECT_TRUE(reports.loaded.empty() && reports.failed.empty()) << AdsModeName(c.mode);
        EXPECT_FALSE(ad.IsLoaded());
        w.RunUntil(asked + 0.5);
        // Two more seconds of frames prove that the report comes once and is not repeated.
        w.RunFrames(120);
        ASSERT_EQ(static_cast<int>(reports.loaded.size()), c.loaded) << AdsModeName(c.mode);
        ASSERT_EQ(static_cast<int>(reports.failed.size()), c.failed) << AdsModeName(c.mode);
        // The size checks above end the test on a mismatch, so the chosen list is known to have an
        // entry 0 here.
        const double at = c.loaded ? reports.loaded[0] : reports.failed[0];
        EXPECT_NEAR(at, asked + 0.5, 1e-9) << AdsModeName(c.mode);
        EXPECT_EQ(ad.IsLoaded(), c.loaded == 1);
    }
}

TEST_F(AdsSdkTest, FailureReportsHaveAReadableSenderAndMessage) {
    ads.SetMode(AdsMode::Fail);
    InterstitialAd ad(ads, "unit/i");
    Reports reports;
    Watch(world, ad, reports);
    ad.LoadAd(AdRequest{});
    world.RunUntil(1.0);
    ASSERT_EQ(reports.failedTexts.size(), 1u);
    // The id is read from the ad, so the expected text does not depend on how ids are handed out.
    EXPECT_EQ(reports.failedTexts[0], "interstitial ad #" + std::to_string(ad.Id()) +
                                          " (unit unit/i) | ad failed to load: No fill.");
}

// In Off mode even the completion callback of Initialize stays silent, so a caller must not wait
// for it.
TEST_F(AdsSdkTest, OffLoadsNothingReportsNothingAndLogsNothing) {
    ads.SetMode(AdsMode::Off);
    bool initialised = false;
    ads.Initialize([&] { initialised = true; });
    InterstitialAd ad(ads, "unit/i");
    BannerView banner(ads, "unit/b", AdSize{320, 50}, AdPosition::Bottom);
    Reports reports;
    Watch(world, ad, reports);
    ad.LoadAd(AdRequest{});
    banner.LoadAd(AdRequest{});
    ad.Show();
    // Far beyond both the half-second load delay and the one-minute ceiling of the back-off, so a
    // report that was merely late would be seen.
    world.RunUntil(120.0);
    EXPECT_FALSE(initialised);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_FALSE(banner.IsShown());
    EXPECT_FALSE(ads.IsInterstitialShowing());
    EXPECT_TRUE(reports.loaded.empty() && reports.failed.empty() && reports.closed.empty());
    EXPECT_EQ(ads.PendingReports(), 0u);
    EXPECT_TRUE(world.services.log.Recent().empty());
    // Neither count can be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(world.CountAd("failed") + world.CountAd("interstitial_loaded"), 0);
}

// The game reloads at once on every failure; the SDK spaces the reports out.
TEST_F(AdsSdkTest, ConsecutiveFailuresBackOffDoublingUpToAMinute) {
    ads.SetMode(AdsMode::Fail);
    InterstitialAd ad(ads, "unit/i");
    Reports reports;
    Watch(world, ad, reports);
    // Asks again from inside the failure report. The new load must already use the doubled delay,
    // which is why the gaps below grow.
    ad.OnAdFailedToLoad.Subscribe(
        [&](const AdSender&, const AdFailedToLoadArgs&) { ad.LoadAd(AdRequest{}); });
    ad.LoadAd(AdRequest{});
    // Seven failures arrive by 63.5 s. The remaining 536.5 s hold eight more at one a minute, the
    // last at 543.5 s, which makes 15.
    world.RunUntil(600.0);

    // 0.5 s, then 1, 2, 4, 8, 16, 32 (63.5 s in all), then one a minute.
    ASSERT_EQ(reports.failed.size(), 15u);
    EXPECT_NEAR(reports.failed[0], 0.5, 1e-9);
    for (std::size_t i = 1; i < reports.failed.size(); ++i) {
        // Gap 1 is 2^0 = 1 s and gap 6 is 2^5 = 32 s; gap 7 would be 64 s and is cut to 60.
        const double expected = std::min(std::ldexp(1.0, static_cast<int>(i) - 1), 60.0);
        EXPECT_NEAR(reports.failed[i] - reports.failed[i - 1], expected, 1e-6) << "gap " << i;
    }
    EXPECT_EQ(world.CountAd("failed"), 15);
    // The first request plus one reload per failure; the sixteenth is still waiting at 600 s.
    EXPECT_EQ(world.CountAd("interstitial_load"), 16);

    // Back online: the waiting attempt fills, and the wait starts over.
    ads.SetMode(AdsMode::Fill);
    // The waiting load was asked for in Fail mode at 543.5 s and falls due at 603.5 s. It fills
    // because the mode that counts is the one in force when the load ends, not when it was
    // requested.
    world.RunUntil(reports.failed.back() + 60.0);
    ASSERT_EQ(reports.loaded.size(), 1u);
    EXPECT_NEAR(reports.loaded[0] - reports.failed.back(), 60.0, 1e-6);
    // One success puts the unit back to the base delay.
    EXPECT_DOUBLE_EQ(ads.LoadDelayFor("unit/i"), ads.loadDelaySeconds);
}

// The wait belongs to the unit id inside the SDK, not to the ad object, so making a new ad is no
// way round it.
TEST_F(AdsSdkTest, BackoffIsKeptPerUnitAndSurvivesNewAdsOfTheSameUnit) {
    ads.SetMode(AdsMode::Fail);
    {
        InterstitialAd first(ads, "unit/i");
        first.LoadAd(AdRequest{});
        world.RunUntil(0.5);
        // One failure has doubled the half-second base delay for the next load of this unit.
        EXPECT_DOUBLE_EQ(ads.LoadDelayFor("unit/i"), 1.0);
    }
    EXPECT_DOUBLE_EQ(ads.LoadDelayFor("unit/other"), 0.5);
    InterstitialAd second(ads, "unit/i");
    Reports reports;
    Watch(world, second, reports);
    const double asked = world.Now();
    second.LoadAd(AdRequest{});
    // Three seconds leave room for an early or a repeated report; the only one expected comes
    // after the 1 s that the first ad's failure left behind.
    world.RunUntil(asked + 3.0);
    ASSERT_EQ(reports.failed.size(), 1u);
    EXPECT_NEAR(reports.failed[0] - asked, 1.0, 1e-9);
}

TEST_F(AdsSdkTest, AShownInterstitialClosesByItselfAndReportsOnALaterFrame) {
    InterstitialAd ad(ads, "unit/i");
    Reports reports;
    Watch(world, ad, reports);
    ad.Show(); // not loaded: nothing happens
    EXPECT_FALSE(ads.IsInterstitialShowing());
    ad.LoadAd(AdRequest{});
    world.RunUntil(0.5);
    ASSERT_TRUE(ad.IsLoaded());

    const double shown = world.Now();
    // Showing uses up the load: the ad is on screen at once and must be loaded again before
    // another Show can work.
    ad.Show();
    EXPECT_TRUE(ads.IsInterstitialShowing());
    EXPECT_FALSE(ad.IsLoaded()) << "one load gives one showing";
    // Runs up to the very frame in which the ad leaves the screen. The state changes there, but
    // the handlers only hear of it one frame later.
    world.RunUntil(shown + ads.autoCloseSeconds);
    EXPECT_FALSE(ads.IsInterstitialShowing());
    EXPECT_TRUE(reports.closed.empty()) << "the report waits for the next pump";
    world.RunFrames(1);
    ASSERT_EQ(reports.closed.size(), 1u);
    EXPECT_NEAR(reports.closed[0], shown + ads.autoCloseSeconds + kFrame, 1e-9);
    // Keeps running well past the close, to catch a second report for the same showing.
    world.RunUntil(shown + 10.0);
    EXPECT_EQ(reports.closed.size(), 1u);
    EXPECT_EQ(world.CountAd("interstitial_show"), 1);
    EXPECT_EQ(world.CountAd("closed"), 1);
}

// The window never closes by itself; its close button closes, and the report
// is delivered by the pump that follows input delivery in the same frame.
TEST_F(AdsSdkTest, TheWindowClosesTheInterstitialThroughTheHook) {
    // Turns the automatic close off, so that only CloseInterstitial can take the ad down.
    ads.autoCloseSeconds = AdsSdk::kNever;
    InterstitialAd ad(ads, "unit/i");
    Reports reports;
    Watch(world, ad, reports);
    ad.LoadAd(AdRequest{});
    world.RunUntil(0.5);
    ad.Show();
    world.RunUntil(300.0);
    EXPECT_TRUE(ads.IsInterstitialShowing());
    EXPECT_TRUE(reports.closed.empty());

    bool pressed = false;
    // The hook runs on every frame, so the flag limits it to a single press. The checks inside it
    // show that the screen state changes during the call while the report is still queued.
    world.loop.hooks.deliverInput = [&] {
        if (!pressed) {
            pressed = true;
            ads.CloseInterstitial();
            EXPECT_FALSE(ads.IsInterstitialShowing());
            EXPECT_TRUE(reports.closed.empty()) << "never inside the call";
        }
    };
    world.RunFrames(1);
    ASSERT_EQ(reports.closed.size(), 1u);
    // No frame has run since the press, so an equal time proves that the report did not slip to
    // the next one.
    EXPECT_NEAR(reports.closed[0], world.Now(), 1e-12) << "reported in the frame of the press";
    ads.CloseInterstitial(); // nothing showing: nothing more
    world.RunFrames(5);
    EXPECT_EQ(reports.closed.size(), 1u);
}

// Covers both reports after which a game would swap the ad for a new one: a failed load and a
// close.
TEST_F(AdsSdkTest, AnAdMayBeDestroyedFromInsideItsOwnReport) {
    struct Case {
        AdsMode mode;
        bool showFirst;
    };
    for (const Case c : {Case{AdsMode::Fail, false}, Case{AdsMode::Fill, true}}) {
        test::AdsWorld w;
        w.services.ads.SetMode(c.mode);
        auto ad = std::make_unique<InterstitialAd>(w.services.ads, "unit/i");
        const std::uint32_t id = ad->Id();
        std::vector<std::string> seen;
        auto replace = [&](const AdSender& sender) {
            // The new ad is built before the old one is freed, so the handler goes on running
            // after its own ad is gone. The sender is read afterwards on purpose: it must not live
            // inside the ad.
            ad = std::make_unique<InterstitialAd>(w.services.ads, "unit/i"); // frees the sender
            seen.push_back(sender.ToString());
        };
        // Subscribed ahead of the second handler, which therefore runs when the ad and its events
        // have already been freed. It must still be called, with a sender that is still readable.
        ad->OnAdFailedToLoad.Subscribe(
            [&](const AdSender& s, const AdFailedToLoadArgs&) { replace(s); });
        ad->OnAdClosed.Subscribe([&](const AdSender& s, const AdArgs&) { replace(s); });
        ad->OnAdFailedToLoad.Subscribe([&](const AdSender& s, const AdFailedToLoadArgs&) {
            seen.push_back("second " + s.unitId);
        });
        ad->OnAdClosed.Subscribe(
            [&](const AdSender& s, const AdArgs&) { seen.push_back("second " + s.unitId); });
        ad->LoadAd(AdRequest{});
        w.RunUntil(0.5);
        if (c.showFirst) {
            ad->Show();
            w.RunUntil(2.0);
        }
        const std::string first = "interstitial ad #" + std::to_string(id) + " (unit unit/i)";
        // Exactly two entries: the replacement ad has no handlers and was never asked to load, so
        // it adds nothing.
        EXPECT_EQ(seen, (std::vector<std::string>{first, "second unit/i"})) << AdsModeName(c.mode);
        EXPECT_NE(ad->Id(), id);
    }
}

TEST_F(AdsSdkTest, ReportsOfADestroyedOrReloadedAdAreDropped) {
    ads.SetMode(AdsMode::Fail);
    Reports reports;
    {
        InterstitialAd gone(ads, "unit/i");
        Watch(world, gone, reports);
        gone.LoadAd(AdRequest{});
        EXPECT_EQ(ads.PendingReports(), 1u);
    }
    // The ad's destructor withdrew its queued report; without that, the pump would later call into
    // a dead object.
    EXPECT_EQ(ads.PendingReports(), 0u);

    InterstitialAd ad(ads, "unit/i");
    Watch(world, ad, reports);
    ad.LoadAd(AdRequest{});
    world.RunUntil(0.25);
    ad.LoadAd(AdRequest{}); // replaces the load under way
    // Destroying twice must do no harm, since a caller may destroy an ad by hand before its
    // destructor runs.
    ad.Destroy();
    ad.Destroy();
    ad.LoadAd(AdRequest{}); // a destroyed ad does nothing
    // Later than 0.5 s and 0.75 s, when the two withdrawn loads would have reported.
    world.RunUntil(5.0);
    EXPECT_TRUE(reports.failed.empty());

    InterstitialAd again(ads, "unit/i");
    Watch(world, again, reports);
    again.LoadAd(AdRequest{});
    world.RunUntil(5.25);
    again.LoadAd(AdRequest{});
    world.RunUntil(8.0);
    ASSERT_EQ(reports.failed.size(), 1u) << "one report for the newer load only";
    // The first request at 5.0 s would have reported at 5.5 s; the second at 5.25 s reports at
    // 5.75 s. The delay is still 0.5 s because the dropped loads never counted as failures.
    EXPECT_NEAR(reports.failed[0], 5.75, 1e-9);
}

TEST_F(AdsSdkTest, DestroyingTheShowingAdTakesItOffTheScreen) {
    auto ad = std::make_unique<InterstitialAd>(ads, "unit/i");
    ad->LoadAd(AdRequest{});
    world.RunUntil(0.5);
    ad->Show();
    ASSERT_TRUE(ads.IsInterstitialShowing());
    // Freeing the ad clears the screen at once. Nobody closed it, so no closed event may follow,
    // even after the automatic close would have come.
    ad.reset();
    EXPECT_FALSE(ads.IsInterstitialShowing());
    world.RunUntil(5.0);
    EXPECT_EQ(world.CountAd("closed"), 0);
}

TEST_F(AdsSdkTest, AnAdThatOutlivesTheSdkDoesNothing) {
    auto ad = std::make_unique<InterstitialAd>(ads, "unit/i");
    {
        test::AdsWorld other;
        // This ad is bound to the inner world's SDK and still has a load pending when that world
        // is torn down at the end of the block.
        ad = std::make_unique<InterstitialAd>(other.services.ads, "unit/i");
        ad->LoadAd(AdRequest{});
    }
    // The SDK marks its ads destroyed as it goes. The calls below, and the ad's own destructor,
    // must then not touch the SDK; the test passes by running to its end.
    EXPECT_TRUE(ad->IsDestroyed());
    ad->LoadAd(AdRequest{});
    ad->Show();
    ad.reset();
}

TEST_F(AdsSdkTest, OnlyOneFullScreenAdShowsAtATime) {
    InterstitialAd a(ads, "unit/a");
    InterstitialAd b(ads, "unit/b");
    a.LoadAd(AdRequest{});
    b.LoadAd(AdRequest{});
    world.RunUntil(0.5);
    a.Show();
    // Ignored while a is on screen. The load is not used up, so b can still be shown later.
    b.Show();
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_TRUE(b.IsLoaded()) << "b waits; it is still loaded";
    EXPECT_EQ(world.CountAd("interstitial_show"), 1);
}

TEST_F(AdsSdkTest, ARewardedVideoRewardsThenClosesOnLaterFrames) {
    RewardBasedVideoAd video(ads, "unit/r");
    std::vector<std::string> order;
    video.OnAdRewarded.Subscribe(
        [&](const AdSender&, const Reward& r) { order.push_back("rewarded " + r.type); });
    video.OnAdClosed.Subscribe([&](const AdSender&, const AdArgs&) { order.push_back("closed"); });
    video.LoadAd(AdRequest{});
    world.RunUntil(0.5);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    // A rewarded video takes the same full-screen slot as an interstitial, so this query answers
    // for both.
    EXPECT_TRUE(ads.IsInterstitialShowing());
    EXPECT_TRUE(order.empty());
    world.RunUntil(3.0);
    // The reward must arrive before the close, so that a game which resumes on the close has
    // already been told of it.
    EXPECT_EQ(order, (std::vector<std::string>{"rewarded coins", "closed"}));
    EXPECT_EQ(world.AdWhats(), (std::vector<std::string>{"rewarded_load", "rewarded_loaded",
                                                         "rewarded_show", "rewarded", "closed"}));
}

TEST_F(AdsSdkTest, ABannerIsOnScreenOnceLoadedUnlessHidden) {
    BannerView banner(ads, "unit/b", AdSize{320, 50}, AdPosition::Bottom);
    EXPECT_EQ(ads.ShownBanner(), nullptr);
    banner.LoadAd(AdRequest{});
    EXPECT_FALSE(banner.IsShown());
    world.RunUntil(0.5);
    EXPECT_TRUE(banner.IsShown());
    // ShownBanner points at the caller's own banner object and is null while no banner is visible.
    EXPECT_EQ(ads.ShownBanner(), &banner);
    EXPECT_EQ(banner.Size().width, 320);
    EXPECT_EQ(banner.Size().height, 50);
    EXPECT_EQ(banner.Position(), AdPosition::Bottom);
    banner.Hide();
    EXPECT_FALSE(banner.IsShown());
    EXPECT_EQ(ads.ShownBanner(), nullptr);
    banner.Show();
    EXPECT_TRUE(banner.IsShown());
    // The first appearance is traced only as banner_loaded; banner_show comes from the explicit
    // Show after Hide.
    EXPECT_EQ(world.AdWhats(), (std::vector<std::string>{"banner_load", "banner_loaded",
                                                         "banner_hide", "banner_show"}));
}

// The SDK counts as initialised as soon as the call returns; only the callback waits for a frame.
// A later call may replace the app id.
TEST_F(AdsSdkTest, InitializeReportsItsCompletionFromThePump) {
    int completions = 0;
    ads.Initialize([&] { ++completions; });
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(ads.AppId(), std::string(kAdsAppId));
    ads.Initialize("app/other");
    EXPECT_EQ(ads.AppId(), "app/other");
    EXPECT_EQ(completions, 0);
    world.RunFrames(1);
    // The callback belongs to the first call alone, so it runs once although both calls trace an
    // initialized event.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.AdWhats(),
              (std::vector<std::string>{"initialize", "initialize", "initialized", "initialized"}));
}

// Both loads are asked for in the same frame and fall due together, so an exception from a's
// handler would cost b its report if it escaped the pump.
TEST_F(AdsSdkTest, AThrowingHandlerIsLoggedAndTheOtherReportsStillArrive) {
    InterstitialAd a(ads, "unit/a");
    InterstitialAd b(ads, "unit/b");
    bool bLoaded = false;
    a.OnAdLoaded.Subscribe(
        [](const AdSender&, const AdArgs&) { throw std::runtime_error("broken handler"); });
    b.OnAdLoaded.Subscribe([&](const AdSender&, const AdArgs&) { bLoaded = true; });
    a.LoadAd(AdRequest{});
    b.LoadAd(AdRequest{});
    world.RunUntil(1.0);
    EXPECT_TRUE(bLoaded);
    ASSERT_FALSE(world.services.log.Recent().empty());
    // The exception's own text ends the log line, so the cause can be found.
    EXPECT_EQ(world.services.log.Recent().back(), "ads: a report's handler failed: broken handler");
}

} // namespace
} // namespace bopple
