// The build settings reach the code as data: values that would end a string
// literal pasted into code, or start a macro, come back exactly as set.
#include "BuildSettings.h"
#include "TrickySettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BuildSettings, ValuesComeBackExactlyAsSet) {
    EXPECT_EQ(std::string(bopple::tricky::kQuote), "https://example.com/\"; int injected = 1; //");
    EXPECT_EQ(std::string(bopple::tricky::kBackslash), "a\\b\\\"c");
    EXPECT_EQ(std::string(bopple::tricky::kLines), "one\ntwo\tthree\?\?/");
    EXPECT_EQ(std::string(bopple::tricky::kAt), "@BOPPLE_APP_ID@ ${BOPPLE_APP_ID}");
}

TEST(BuildSettings, TheGamesOwnSettingsAreThere) {
    EXPECT_EQ(std::string(bopple::settings::kReviewStoreUrl).rfind("market://details?id=", 0), 0u);
    EXPECT_EQ(std::string(bopple::settings::kReviewWebUrl).rfind("https://", 0), 0u);
    EXPECT_NE(std::string(bopple::settings::kReviewWebUrl).find(bopple::settings::kAppId),
              std::string::npos);
}

} // namespace
