// The ads on screen: the house banner while the ads layer shows a banner,
// the house advertisement while an interstitial shows, and its close button.
#include "social/SocialTestSupport.h"

#include "platform/ads/AdsSdk.h"
#include "platform/ui/UiRect.h"
#include "social/AdsManager.h"
#include "social/AdsPresenter.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

using test::SocialWorld;

struct AdsScreen : ::testing::Test {
    AdsScreen() {
        // The window's setting: only the close button closes the ad.
        w.services.ads.autoCloseSeconds = AdsSdk::kNever;
        w.RunSeconds(1.0);
    }
    GameObject& Canvas() { return *w.scene.FindPath("Canvas"); }
    GameObject& Presenter() { return *w.scene.FindPath("Canvas/AdsPresenter"); }
    GameObject& Banner() { return *Presenter().FindChildByText("Banner_ad"); }
    GameObject& HouseAd() { return *Presenter().FindChildByText("Interstitial_ad"); }
    AdsManager& Ads() { return *w.scene.FindComponent<AdsManager>(); }

    SocialWorld w{"en", AdsMode::Fill};
};

TEST_F(AdsScreen, TheBannerSpansTheCanvasAtTheBottomWhileOneIsShown) {
    ASSERT_NE(w.services.ads.ShownBanner(), nullptr);
    ASSERT_TRUE(Banner().ActiveInHierarchy());
    // 320 x 50 scaled to 1080 wide.
    const glm::vec2 size = Banner().GetComponent<UiRect>()->size;
    EXPECT_FLOAT_EQ(size.x, 1080.0f);
    EXPECT_FLOAT_EQ(size.y, 168.75f);
    EXPECT_FLOAT_EQ(Banner().LocalPosition().y, -960.0f + 168.75f / 2);
    EXPECT_EQ(w.TextAt(&Banner(), "Text_banner"), "BOPPLE — the button duel!");
    // It takes no pointers: the title's buttons over it still work.
    EXPECT_FALSE(Banner().GetComponent<UiRect>()->raycastTarget);

    Ads().HideBanner();
    w.RunSeconds(0.1);
    EXPECT_FALSE(Banner().ActiveSelf());
    Ads().ShowBanner();
    w.RunSeconds(0.1);
    EXPECT_TRUE(Banner().ActiveSelf());
}

TEST_F(AdsScreen, TheHouseAdCoversTheScreenUntilItsCloseButton) {
    EXPECT_FALSE(HouseAd().ActiveSelf());
    ASSERT_TRUE(Ads().interstitial->IsLoaded());
    Ads().ShowInterstitial();
    w.RunSeconds(0.1);
    ASSERT_TRUE(w.services.ads.IsInterstitialShowing());
    ASSERT_TRUE(HouseAd().ActiveInHierarchy());
    EXPECT_FALSE(w.Click(w.manager->StartButton)) << "the ad covers the title";

    w.RunSeconds(5.0);
    EXPECT_TRUE(HouseAd().ActiveSelf()) << "it waits for its close button";
    ASSERT_TRUE(w.Tap(*HouseAd().FindChildByText("Button_close_ad")));
    EXPECT_FALSE(w.services.ads.IsInterstitialShowing());
    w.RunSeconds(0.1);
    EXPECT_FALSE(HouseAd().ActiveSelf());
    EXPECT_TRUE(w.Click(w.manager->StartButton));
}

TEST_F(AdsScreen, StaysOnTopOfWhatTheGameAddsLater) {
    ASSERT_EQ(&Canvas().Child(Canvas().ChildCount() - 1), &Presenter());
    // A label parented under the canvas during play, like a combo label.
    GameObject& label = w.scene.CreateObject("late_label");
    label.SetParent(&Canvas(), false);
    w.RunSeconds(0.1);
    EXPECT_EQ(&Canvas().Child(Canvas().ChildCount() - 1), &Presenter());
    EXPECT_TRUE(Banner().ActiveInHierarchy());
}

TEST_F(AdsScreen, NothingIsDrawnDuringPlayWhenTheGameHidesTheBanner) {
    w.StartVersusMatch();
    w.RunSeconds(0.1);
    EXPECT_EQ(w.services.ads.ShownBanner(), nullptr);
    EXPECT_FALSE(Banner().ActiveSelf());
    EXPECT_FALSE(HouseAd().ActiveSelf());
}

} // namespace
} // namespace bopple
