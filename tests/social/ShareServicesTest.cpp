// The engine's outward services: addresses, captures and the share sheet
// are traced and kept; the window's and the phone's parts plug in.
#include "platform/share/ShareServices.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "social/SocialTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bopple {
namespace {

// Checks the share services with no window or phone attached: addresses, captures and shared items
// each go in through a services object, and what they leave behind is read back. The constructor
// points the trace at a vector, so each test can compare the lines written with what the service
// kept or handed to a plugged-in function. Fields are read from those lines with test::TraceField,
// which undoes the escapes.
struct ShareServicesTest : ::testing::Test {
    ShareServicesTest() {
        // The sink takes a plain function and a user pointer, so the lambda captures nothing and
        // gets the vector back through the cast.
        services.trace.SetSink(
            [](void* user, const std::string& line) {
                static_cast<std::vector<std::string>*>(user)->push_back(line);
            },
            &trace);
    }
    Services services;
    std::vector<std::string> trace;
};

TEST_F(ShareServicesTest, AddressesAreTracedAndKeptButNotOpenedWithoutAWindow) {
    ASSERT_FALSE(services.share.urls.systemOpen);
    // An address a shell would misread goes through as it is.
    const std::vector<std::string> urls = {"https://example.com/a?b=1&c=2",
                                           "market://details?id=x;rm -rf ~", ""};
    for (const std::string& url : urls)
        services.share.urls.Open(url);
    EXPECT_EQ(services.share.urls.Opened(), urls);
    ASSERT_EQ(trace.size(), urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i) {
        EXPECT_NE(trace[i].find("\"event\":\"url\""), std::string::npos);
        EXPECT_EQ(test::TraceField(trace[i], "url"), urls[i]);
    }
}

TEST_F(ShareServicesTest, ACaptureIsTracedOnlyWhenTheFileIsWritten) {
    std::vector<std::string> asked;
    bool writes = true;
    // Captured by reference, so clearing `writes` below makes the next capture fail without
    // setting a new function.
    services.share.capture.SetCaptureFunction([&](const std::string& path) {
        asked.push_back(path);
        return writes;
    });
    EXPECT_TRUE(services.share.capture.CaptureToFile("/data/a.png"));
    writes = false;
    EXPECT_FALSE(services.share.capture.CaptureToFile("/data/b.png"));
    EXPECT_EQ(asked, (std::vector<std::string>{"/data/a.png", "/data/b.png"}));
    std::vector<std::string> files;
    for (const std::string& line : trace)
        if (line.find("\"event\":\"file\"") != std::string::npos)
            files.push_back(test::TraceField(line, "path"));
    EXPECT_EQ(files, std::vector<std::string>{"/data/a.png"});
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(services.log.Recent().empty());
    EXPECT_NE(services.log.Recent().back().find("/data/b.png"), std::string::npos);
}

TEST_F(ShareServicesTest, TheShareSheetGetsWhatIsShared) {
    services.share.sheet.Share("before", "https://example.com", "");
    std::vector<ShareRequest> sheet;
    services.share.sheet.SetSheetFunction([&](const ShareRequest& r) { sheet.push_back(r); });
    services.share.sheet.Share("#BoppleGame\n ", "https://example.com/bopple", "/d/i.png");
    // The share made before the sheet was set is not replayed to it, though it still counts among
    // the two kept and traced below.
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0].text, "#BoppleGame\n ");
    EXPECT_EQ(sheet[0].url, "https://example.com/bopple");
    EXPECT_EQ(sheet[0].imagePath, "/d/i.png");
    EXPECT_EQ(services.share.sheet.Shared().size(), 2u);
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(test::TraceField(trace[1], "text"), "#BoppleGame\n ");
    EXPECT_EQ(test::TraceField(trace[1], "image"), "/d/i.png");
}

} // namespace
} // namespace bopple
