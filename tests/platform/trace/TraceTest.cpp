#include "platform/services/Services.h"
#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

TEST(Trace, EventsAreOneJsonObjectALineWithStepAndTime) {
    Services services;
    test::TraceRecorder recorder(services.trace);
    const std::vector<std::string>& lines = recorder.lines;
    services.clock.BeginFrame(0.5, 0.0f);
    services.clock.BeginStep(0.48);
    services.trace.Emit(
        "text",
        {{"object", "Canvas/Text \"rank\""}, {"text", "獲得！\n"}, {"pitch", 1.5}, {"ok", true}});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "{\"step\":1,\"t\":0.48,\"event\":\"text\",\"object\":\"Canvas/Text "
                        "\\\"rank\\\"\",\"text\":\"獲得！\\n\",\"pitch\":1.5,\"ok\":true}");
}

TEST(Log, DebugLinesAndWarningsReachTheTrace) {
    Services services;
    test::TraceRecorder recorder(services.trace);
    const std::vector<std::string>& lines = recorder.lines;
    services.log.Debug("3 1 24 ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"step":0,"t":0,"event":"log","text":"3 1 24 "})");
    EXPECT_EQ(services.log.Recent().back(), "3 1 24 ");
}

} // namespace
} // namespace bopple
