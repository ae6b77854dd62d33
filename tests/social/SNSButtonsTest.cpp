// The title's social buttons: the share text and routine, the review page,
// the information button, and the click each one plays first.
#include "social/SocialTestSupport.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/share/ShareServices.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace bopple {
namespace {

using test::SocialWorld;
using test::TraceField;

// Both tags end in a newline and a space. The tests compare whole strings, so that trailing space
// is part of the expected text.
const char* const kJapaneseTag = "#ボップルゲーム\n ";
const char* const kEnglishTag = "#BoppleGame\n ";

// The rows pin how the language is matched. "ja" counts alone or with a region after an underscore
// or a hyphen, but "jam" gets the English tag, so comparing only the first two letters would fail
// here. An empty language falls back to English too.
TEST(ShareText, OnlyAJapaneseDeviceGetsTheJapaneseTag) {
    const struct {
        const char* language;
        const char* text;
    } rows[] = {
        {"ja", kJapaneseTag},   {"ja_JP", kJapaneseTag}, {"ja-JP", kJapaneseTag},
        {"en", kEnglishTag},    {"en_GB", kEnglishTag},  {"zh", kEnglishTag},
        {"zh_TW", kEnglishTag}, {"zh_CN", kEnglishTag},  {"ko", kEnglishTag},
        {"ko_KR", kEnglishTag}, {"jam", kEnglishTag},    {"", kEnglishTag},
    };
    for (const auto& row : rows) {
        // A new device for each row keeps one row's language from reaching the next.
        Device device;
        device.SetLanguage(row.language);
        EXPECT_EQ(SNSButtons::ShareText(device), row.text) << "language '" << row.language << "'";
    }
}

TEST(SharedURL, TheMatchTravelsInThePagesFragmentWhereThereIsAPageAndAMatch) {
    const struct {
        const char* page;
        const char* code;
        const char* sent;
    } rows[] = {
        {"https://example.com/bopple/", "AQab", "https://example.com/bopple/#replay=AQab"},
        {"https://example.com/?lang=ja#top", "AQab", "https://example.com/?lang=ja#replay=AQab"},
        {"https://example.com/", "", "https://example.com/"},
        {"", "AQab", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SNSButtons::SharedURL(row.page, row.code), row.sent) << row.page;
}

// After a match the phone's share sheet gets the page with the match in it;
// the text and the picture are as always.
TEST(ShareIt, APhonesShareAfterAMatchSendsTheMatchInThePagesAddress) {
    test::TempFolder data("share-replay");
    SocialWorld w("en");
    w.services.device.Configure("en", data.path.string(), w.services.log);
    w.services.device.SetKind(PlatformKind::Web);
    w.services.share.capture.SetCaptureFunction([](const std::string& path) {
        std::ofstream(path) << "picture";
        return true;
    });
    w.services.share.replayCode = "AQab";
    ASSERT_TRUE(w.TapSns("Button_twitter"));
    w.RunSeconds(2.0);
    const std::vector<ShareRequest>& shared = w.services.share.sheet.Shared();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].url, SNSButtons::SharedURL(SNSButtons::webPageURL, "AQab"));
    // A build without the page's address shares no address, and so no match.
    if (!SNSButtons::webPageURL.empty())
        EXPECT_NE(shared[0].url.find("#replay=AQab"), std::string::npos) << shared[0].url;
    else
        EXPECT_EQ(shared[0].url, "");
    EXPECT_EQ(shared[0].text, kEnglishTag);
}

// A share on each kind of device: the screen goes to <data>/image_snapshot.png
// after the frame is drawn, and a phone's share sheet gets text, page and
// picture a second later; a desktop's gets nothing.
TEST(ShareIt, CapturesTheScreenThenSharesOnPhonesOnly) {
    const struct {
        PlatformKind kind;
        const char* language;
        const char* button;
        const char* text; // nullptr: nothing is shared
    } rows[] = {
        {PlatformKind::Android, "ja", "Button_facebook", kJapaneseTag},
        {PlatformKind::Android, "ko", "Button_twitter", kEnglishTag},
        {PlatformKind::IOS, "zh_CN", "Button_facebook", kEnglishTag},
        {PlatformKind::IOS, "ja_JP", "Button_twitter", kJapaneseTag},
        {PlatformKind::Web, "ja-JP", "Button_twitter", kJapaneseTag},
        {PlatformKind::Desktop, "ja", "Button_facebook", nullptr},
        {PlatformKind::Desktop, "en", "Button_twitter", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.language) + " " + row.button);
        test::TempFolder data(std::string(row.language) + row.button);
        SocialWorld w(row.language);
        w.services.device.Configure(row.language, data.path.string(), w.services.log);
        w.services.device.SetKind(row.kind);
        const std::string snapshot = (data.path / "image_snapshot.png").string();
        std::vector<double> capturedAt;
        w.services.share.capture.SetCaptureFunction([&](const std::string& path) {
            capturedAt.push_back(w.services.clock.FrameTime());
            std::ofstream(path) << "picture";
            return true;
        });

        const double pressedAt = w.services.clock.FrameTime() + FrameLoop::kHeadlessFrameSeconds;
        ASSERT_TRUE(w.TapSns(row.button));
        // Captured at the end of the frame the press came in.
        ASSERT_EQ(capturedAt.size(), 1u);
        EXPECT_DOUBLE_EQ(capturedAt[0], pressedAt);
        EXPECT_EQ(w.services.share.capture.Requested(), std::vector<std::string>{snapshot});
        EXPECT_TRUE(std::filesystem::exists(snapshot));
        ASSERT_EQ(w.EventsOf("file").size(), 1u);
        EXPECT_EQ(TraceField(w.EventsOf("file")[0], "path"), snapshot);

        w.RunSeconds(1.0 - 2 * FrameLoop::kHeadlessFrameSeconds);
        EXPECT_TRUE(w.services.share.sheet.Shared().empty()) << "not before the second is up";
        w.RunSeconds(2 * FrameLoop::kHeadlessFrameSeconds);
        w.RunSeconds(1.0);

        const std::vector<ShareRequest>& shared = w.services.share.sheet.Shared();
        if (!row.text) {
            EXPECT_TRUE(shared.empty());
            EXPECT_TRUE(w.EventsOf("share").empty());
            continue;
        }
        ASSERT_EQ(shared.size(), 1u);
        EXPECT_EQ(shared[0].text, row.text);
        EXPECT_EQ(shared[0].url, SNSButtons::webPageURL);
        EXPECT_EQ(shared[0].imagePath, snapshot);
        ASSERT_EQ(w.EventsOf("share").size(), 1u);
        EXPECT_EQ(TraceField(w.EventsOf("share")[0], "text"), row.text);
        EXPECT_EQ(TraceField(w.EventsOf("share")[0], "image"), snapshot);
    }
}

// Headless there is no screen: a share writes nothing and says so once.
TEST(ShareIt, WithoutAScreenWritesNothingAndWarnsOnce) {
    // No capture function is set in this test, which is what leaves the world without a screen.
    test::TempFolder data("headless");
    SocialWorld w;
    w.services.device.Configure("en", data.path.string(), w.services.log);
    ASSERT_TRUE(w.TapSns("Button_facebook"));
    // A second and a half outlasts the one-second wait, so the first share is over before the next
    // button is pressed.
    w.RunSeconds(1.5);
    ASSERT_TRUE(w.TapSns("Button_twitter"));
    w.RunSeconds(1.5);
    // Both presses still ask for a capture. The request is recorded even though no file comes of
    // it.
    EXPECT_EQ(w.services.share.capture.Requested().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(data.path));
    EXPECT_TRUE(w.EventsOf("file").empty());
    // Each matching log line adds one, as the comparison yields 0 or 1. Two failed captures must
    // leave a total of 1, so the warning is not repeated for the second share.
    int warnings = 0;
    for (const std::string& line : w.services.log.Recent())
        warnings += line.find("no screen to capture") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// The phone in hand decides, in a browser too: Android's store app, the iOS
// App Store on an iPhone or iPad, the store's web page on a computer.
TEST(ReviewButton, OpensTheStorePageOfThePhonesSystemAndTheWebPageElsewhere) {
    const struct {
        PlatformKind phone;
        const char* url;
    } cases[] = {
        {PlatformKind::Android, "market://details?id=com.bopple.game"},
        {PlatformKind::Desktop, "https://play.google.com/store/apps/details?id=com.bopple.game"},
        {PlatformKind::Web, "https://play.google.com/store/apps/details?id=com.bopple.game"},
        {PlatformKind::IOS, "https://apps.apple.com/app/id0000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        SocialWorld w;
        w.services.device.SetPhoneKind(c.phone);
        ASSERT_TRUE(w.TapSns("Button_review"));
        EXPECT_EQ(w.Urls(), std::vector<std::string>{c.url});
        EXPECT_EQ(w.services.share.urls.Opened(), w.Urls());
        ASSERT_TRUE(w.TapSns("Button_review"));
        EXPECT_EQ(w.Urls().size(), 2u) << "one address a press";
    }
}

// Every button plays the click before it does anything else.
TEST(SocialButtons, EachPressPlaysOneClickFirst) {
    for (const char* button :
         {"Button_facebook", "Button_twitter", "Button_review", "Button_info"}) {
        SCOPED_TRACE(button);
        SocialWorld w;
        // Marks where the trace stands before the tap, so that entries from setting up the world
        // are not taken for results of the press.
        const std::size_t before = w.trace.size();
        const int clicks = w.CountSounds("click");
        ASSERT_TRUE(w.TapSns(button));
        EXPECT_EQ(w.CountSounds("click"), clicks + 1);
        // A negative index means that no sound was found, and the order check below would then
        // prove nothing, so the test stops here.
        const std::ptrdiff_t sound = w.FirstIndexOf("sound", before);
        ASSERT_GE(sound, 0);
        // No button has to cause all of these effects, so a missing one passes. One that is
        // present must come later: with the sound at index 7, an address at 8 passes and one at 6
        // fails.
        for (const char* effect : {"url", "share", "file"}) {
            const std::ptrdiff_t at = w.FirstIndexOf(effect, before);
            EXPECT_TRUE(at < 0 || at > sound) << effect << " came before the click";
        }
    }
}

TEST(ActivateInfoButton, ShowsAndHidesOnlyTheInfoButton) {
    SocialWorld w;
    const char* others[] = {"Button_facebook", "Button_twitter", "Button_review"};
    w.Buttons().ActivateInfoButton(false);
    EXPECT_FALSE(w.Sns().FindChildByText("Button_info")->ActiveSelf());
    EXPECT_TRUE(w.Sns().ActiveInHierarchy());
    for (const char* other : others)
        EXPECT_TRUE(w.Sns().FindChildByText(other)->ActiveInHierarchy()) << other;
    EXPECT_FALSE(w.TapSns("Button_info"));

    w.Buttons().ActivateInfoButton(true);
    EXPECT_TRUE(w.Sns().FindChildByText("Button_info")->ActiveInHierarchy());
    for (const char* other : others)
        EXPECT_TRUE(w.Sns().FindChildByText(other)->ActiveInHierarchy()) << other;
}

// The group is what the game manager shows and hides: after a match it is
// back with the information button hidden.
TEST(SocialButtons, TheGameManagerDrivesTheGroup) {
    SocialWorld w;
    // Looked up by its path in the scene and compared with the helper's object, so the checks
    // below are about the group that really sits under the canvas.
    GameObject* sns = w.scene.FindPath("Canvas/SnsButtons");
    ASSERT_EQ(sns, &w.Sns());
    // The references the component holds must be wired in the scene. A missing button stops the
    // test before the match starts.
    ASSERT_TRUE(w.Buttons().facebookButton && w.Buttons().twitterButton && w.Buttons().infoButton &&
                w.Buttons().reviewButton);
    EXPECT_TRUE(w.Buttons().Effect && w.Buttons().PopupObject);
    EXPECT_TRUE(sns->ActiveInHierarchy());
    // The group is visible on the title before this call and hidden after it, so starting the
    // match is what hides it.
    w.StartVersusMatch();
    EXPECT_FALSE(sns->ActiveInHierarchy());
}

} // namespace
} // namespace bopple
