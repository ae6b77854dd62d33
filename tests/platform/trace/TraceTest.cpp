/*
 * Sends events and log lines through the trace of a Services object and checks what comes out.
 * Most tests read the lines caught by a recorder, after setting the clock that stamps them; one
 * calls the string escaping directly, and one writes to real paths that refuse data.
 */
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/TraceRecorder.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

TEST(Trace, EventsAreOneJsonObjectALineWithStepAndTime) {
    Services services;
    test::TraceRecorder recorder(services.trace);
    const std::vector<std::string>& lines = recorder.lines;
    // The frame is at 0.5 but the step inside it is due at 0.48, and the line must carry the
    // step's time.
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
    // No frame or step has begun, so both stamps are 0. The trailing space of the text is kept.
    EXPECT_EQ(lines[0], R"({"step":0,"t":0,"event":"log","text":"3 1 24 "})");
    EXPECT_EQ(services.log.Recent().back(), "3 1 24 ");
}

TEST(Trace, TextThatIsNotUtf8IsEscapedSoEveryLineStaysJson) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"ok \xE3\x81\x82 \xF0\x9F\x8E\x88",
         "ok \xE3\x81\x82 \xF0\x9F\x8E\x88"}, // あ and a balloon pass
        {"bad \xFF\xFE", "bad \\u00ff\\u00fe"},
        {"cut \xE3\x81", "cut \\u00e3\\u0081"},              // a sequence that stops short
        {"long \xC0\xAF", "long \\u00c0\\u00af"},            // an overlong '/'
        {"half \xED\xA0\x80", "half \\u00ed\\u00a0\\u0080"}, // a lone surrogate
        {"\x80lead", "\\u0080lead"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendJsonString(out, c.text);
        // AppendJsonString adds the quotes itself; `written` leaves them out.
        EXPECT_EQ(out, "\"" + c.written + "\"") << c.text;
    }
}

TEST(Trace, TimeNeverGoesBackWhenAStepFollowsAnEventOfItsFrame) {
    Services services;
    test::TraceRecorder recorder(services.trace);
    services.clock.BeginFrame(0.0333, 0.0f);
    services.trace.Emit("input"); // between steps: the frame's time
    // This step is due before the 0.0333 already written, so its event is held at 0.0333. The
    // later steps at 0.04 and 0.06 lie past that and keep their own times.
    services.clock.BeginStep(0.02);
    services.trace.Emit("state"); // inside the step that is due at 0.02
    services.clock.EndStep();
    services.clock.BeginFrame(0.05, 0.0f);
    services.clock.BeginStep(0.04);
    services.trace.Emit("state");
    services.clock.BeginStep(0.06);
    services.trace.Emit("state");
    std::vector<double> times;
    // The key with its quotes and colon is four characters long, and stod stops at the comma after
    // the number.
    for (const std::string& line : recorder.lines)
        times.push_back(std::stod(line.substr(line.find("\"t\":") + 4)));
    EXPECT_EQ(times, (std::vector<double>{0.0333, 0.0333, 0.04, 0.06}));
}

TEST(Trace, AFailedWriteIsSaidOnceAndReported) {
    const test::TempFolder folder("trace");
    for (const bool toDevice : {true, false}) {
        SCOPED_TRACE(toDevice ? "a full device" : "a disk that fills up");
        const std::string path = toDevice ? "/dev/full" : (folder / "trace.jsonl").string();
        Services services;
        // Opening succeeds in both cases; /dev/full refuses only the writes.
        ASSERT_TRUE(services.trace.Open(path));
        ::testing::internal::CaptureStderr();
        {
            const test::FileSizeLimit limit(toDevice ? RLIM_INFINITY : 4096);
            // The text alone comes to 2000 times 19 bytes, far over the 4096 allowed. Flushing
            // every hundredth line gives the failure many chances to be reported again.
            for (int i = 0; i < 2000; ++i) {
                services.trace.Emit("log", {{"text", "a line of the trace"}});
                if (i % 100 == 0)
                    services.trace.Flush();
            }
            EXPECT_FALSE(services.trace.Close());
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(services.trace.WriteFailed());
        const std::string expected = "cannot write the trace " + path;
        ASSERT_NE(said.find(expected), std::string::npos) << said;
        // The second search starts one character past the first hit, so it finds only a repeated
        // message.
        EXPECT_EQ(said.find(expected, said.find(expected) + 1), std::string::npos)
            << "said once: " << said;
    }
}

} // namespace
} // namespace bopple
