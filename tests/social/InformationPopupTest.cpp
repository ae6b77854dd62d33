// The information popup: it swings in from the information button, its
// links open their addresses once a press, and it swings out from its close
// button.
#include "social/SocialTestSupport.h"

#include "platform/device/Device.h"
#include "social/InformationPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace bopple {
namespace {

using test::SocialWorld;

const std::string kBody = "Image_base/Scroll View_select_base/Viewport/Content/Image_body/";
const std::string kGame = kBody + "Scroll View/Viewport/Content/Image_games/Button_game";

float BackdropAlpha(SocialWorld& w) {
    return w.Popup().GetComponent<Image>()->color.w;
}
float PanelTurn(SocialWorld& w) {
    return w.PopupChild("Image_base").LocalEuler().y;
}

// Scrolls the list of games to its end, with a finger on its second row.
void ScrollGamesToTheEnd(SocialWorld& w) {
    const glm::vec2 from = w.ui.CanvasPositionOf(w.PopupChild(kGame + " (1)"));
    w.Drag(from, from + glm::vec2(0, 500));
}

TEST(InformationPopup, IsHiddenUntilTheInfoButtonSwingsItIn) {
    SocialWorld w;
    EXPECT_FALSE(w.Popup().ActiveSelf());
    ASSERT_TRUE(w.TapSns("Button_info"));
    EXPECT_TRUE(w.Popup().ActiveInHierarchy());
    EXPECT_GT(PanelTurn(w), 45.0f) << "starts edge-on";
    w.RunSeconds(0.5);
    EXPECT_NEAR(BackdropAlpha(w), 0.7f, 1e-4f);
    EXPECT_NEAR(PanelTurn(w), 0.0f, 1e-3f);
    // It covers the title.
    EXPECT_FALSE(w.Click(w.manager->StartButton));
}

TEST(InformationPopup, CloseSwingsItOutAndHidesIt) {
    SocialWorld w;
    w.OpenPopup();
    ASSERT_TRUE(w.TapPopup("Image_base/Button_X"));
    w.RunSeconds(0.40);
    EXPECT_TRUE(w.Popup().ActiveSelf()) << "still swinging out";
    w.RunSeconds(0.02);
    EXPECT_FALSE(w.Popup().ActiveSelf());
    EXPECT_EQ(BackdropAlpha(w), 0.0f);
    EXPECT_NEAR(PanelTurn(w), 90.0f, 1e-3f);
    EXPECT_TRUE(w.Click(w.manager->StartButton)) << "the title is back in reach";
}

// Every link, in the list's order on screen; the last two rows are reached
// by scrolling the list.
TEST(InformationPopup, EachLinkOpensItsAddressWithoutASound) {
    const test::GivenLinks links;
    SocialWorld w;
    w.OpenPopup();
    const int clicks = w.CountSounds("click");
    // The games' rows are wired out of order; each is labelled for the page
    // it opens.
    const struct {
        std::string path;
        const std::string& url;
        const char* label;
    } rows[] = {
        {kBody + "Text_web/Button_vantrel", InformationPopup::vantrelURL, nullptr},
        {kBody + "Text_privacy/Button_privacy", InformationPopup::privacyPolicyURL, nullptr},
        {kGame, InformationPopup::appLinkURL1, "GAME 1"},
        {kGame + " (1)", InformationPopup::appLinkURL2, "GAME 2"},
        {kGame + " (2)", InformationPopup::appLinkURL4, "GAME 4"},
        {kGame + " (3)", InformationPopup::appLinkURL5, "GAME 5"},
        {kGame + " (4)", InformationPopup::appLinkURL3, "GAME 3"},
        {kGame + " (5)", InformationPopup::appLinkURL6, "BOPPLE (THIS GAME)"},
    };
    std::vector<std::string> expected;
    for (const auto& row : rows) {
        if (row.label) {
            const Text* name = w.PopupChild(row.path + "/Text_name").GetComponent<Text>();
            ASSERT_NE(name, nullptr) << row.path;
            EXPECT_EQ(name->GetText(), row.label) << row.path;
        }
        if (row.path == kGame + " (4)") {
            EXPECT_FALSE(w.TapPopup(row.path)) << "below the list's window until scrolled";
            ScrollGamesToTheEnd(w);
        }
        EXPECT_TRUE(w.TapPopup(row.path)) << row.path;
        expected.push_back(row.url);
        EXPECT_EQ(w.Urls(), expected) << row.path;
    }
    EXPECT_EQ(w.CountSounds("click"), clicks);
}

TEST(InformationPopup, TheLastGameIsThisGamesStorePage) {
    const test::GivenLinks links;
    SocialWorld w;
    w.OpenPopup();
    EXPECT_FALSE(w.TapPopup(kGame + " (5)"));
    ScrollGamesToTheEnd(w);
    ASSERT_TRUE(w.TapPopup(kGame + " (5)"));
    ASSERT_EQ(w.Urls().size(), 1u);
    EXPECT_EQ(w.Urls()[0], InformationPopup::appLinkURL6);
    EXPECT_NE(w.Urls()[0].find("id=" + w.services.device.AppIdentifier()), std::string::npos);
}

TEST(InformationPopup, OpeningAgainKeepsOneHandlerEach) {
    const test::GivenLinks links;
    SocialWorld w;
    for (int i = 0; i < 3; ++i) {
        w.OpenPopup();
        w.ClosePopup();
    }
    w.OpenPopup();
    ASSERT_TRUE(w.TapPopup(kBody + "Text_web/Button_vantrel"));
    ASSERT_TRUE(w.TapPopup(kGame));
    EXPECT_EQ(w.Urls(), (std::vector<std::string>{InformationPopup::vantrelURL,
                                                  InformationPopup::appLinkURL1}));
    // One close routine a press: the popup hides once, on time.
    ASSERT_TRUE(w.TapPopup("Image_base/Button_X"));
    w.RunSeconds(0.42);
    EXPECT_FALSE(w.Popup().ActiveSelf());
}

// Only the rows whose address is set are shown, closed up from the top of
// the list, each with its given name; the maker's page and the privacy
// policy likewise.
TEST(InformationPopup, ShowsOnlyTheLinksThatAreSet) {
    struct Case {
        const char* what;
        std::vector<int> cleared; // link numbers without an address
        bool maker, privacy;
        std::vector<std::string> names; // the rows shown, top to bottom
    };
    const Case cases[] = {
        {"all set",
         {},
         true,
         true,
         {"GAME 1", "GAME 2", "GAME 4", "GAME 5", "GAME 3", "BOPPLE (THIS GAME)"}},
        {"two games and the maker left out",
         {2, 3},
         false,
         true,
         {"GAME 1", "GAME 4", "GAME 5", "BOPPLE (THIS GAME)"}},
        {"only this game, as a build without settings",
         {1, 2, 3, 4, 5},
         false,
         false,
         {"BOPPLE (THIS GAME)"}},
    };
    for (const Case& c : cases) {
        const test::GivenLinks links;
        for (int n : c.cleared)
            test::GivenLinks::Url(n).clear();
        if (!c.maker)
            InformationPopup::vantrelURL.clear();
        if (!c.privacy)
            InformationPopup::privacyPolicyURL.clear();
        SocialWorld w;
        w.OpenPopup();
        EXPECT_EQ(w.PopupChild(kBody + "Text_web/Button_vantrel").ActiveInHierarchy(), c.maker)
            << c.what;
        EXPECT_EQ(w.PopupChild(kBody + "Text_privacy").ActiveInHierarchy(), c.privacy) << c.what;
        std::vector<std::pair<float, std::string>> shown;
        for (int i = 0; i < InformationPopup::kGameLinks; ++i) {
            const std::string path = i == 0 ? kGame : kGame + " (" + std::to_string(i) + ")";
            GameObject& row = w.PopupChild(path);
            if (row.ActiveInHierarchy())
                shown.push_back(
                    {-row.LocalPosition().y,
                     row.FindChildByText("Text_name")->GetComponent<Text>()->GetText()});
        }
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> names;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            names.push_back(shown[i].second);
            if (i > 0) {
                EXPECT_NEAR(shown[i].first - shown[i - 1].first, 150.0f, 0.5f)
                    << c.what << ": the rows close up";
            }
        }
        EXPECT_EQ(names, c.names) << c.what;
        // The first row shown can be pressed without scrolling, and opens its page.
        const std::string first = c.cleared.size() == 5 ? kGame + " (5)" : kGame;
        ASSERT_TRUE(w.TapPopup(first)) << c.what;
        EXPECT_EQ(w.Urls().size(), 1u) << c.what;
    }
}

} // namespace
} // namespace bopple
