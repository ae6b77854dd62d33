/*
 * Runs a table of timed window changes through a WindowActivity and checks whether, and why, the
 * window counts as away at a chosen moment. Times are plain seconds passed in by the test, so
 * nothing here waits on a real clock or opens a window. Each row replays its changes in order,
 * then asks once.
 */
#include "platform/window/WindowActivity.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace bopple {
namespace {

TEST(WindowActivity, AwayWhenMinimisedHiddenOrUnfocusedForMoreThanAMoment) {
    using Change = WindowChange;
    using Step = std::pair<double, Change>; // a change at a time
    struct Case {
        const char* what;
        std::vector<Step> changes;
        // When the question is asked, in the same seconds as the changes and no earlier than the
        // last of them.
        double at;
        std::string reason;
    };
    // The limit is inclusive: focus lost at 1.0 already counts as away at exactly 1.0 + grace, but
    // not at half of it.
    const double grace = WindowActivity::kFocusGraceSeconds;
    const Case cases[] = {
        {"nothing happened", {}, 10.0, ""},
        {"minimised", {{1.0, Change::Minimised}}, 1.0, "minimised"},
        {"minimised and restored", {{1.0, Change::Minimised}, {3.0, Change::Restored}}, 3.0, ""},
        {"hidden", {{1.0, Change::Hidden}}, 1.0, "hidden"},
        {"hidden and shown", {{1.0, Change::Hidden}, {2.0, Change::Shown}}, 2.0, ""},
        {"focus lost a blink ago", {{1.0, Change::FocusLost}}, 1.0 + grace / 2, ""},
        {"focus lost a while ago", {{1.0, Change::FocusLost}}, 1.0 + grace, "unfocused"},
        // A second loss report does not move the moment the focus went.
        {"focus lost twice",
         {{1.0, Change::FocusLost}, {1.4, Change::FocusLost}},
         1.0 + grace,
         "unfocused"},
        {"focus back", {{1.0, Change::FocusLost}, {5.0, Change::FocusGained}}, 5.0, ""},
        // Some window managers say nothing of the restore but give the focus.
        {"minimised, then focused",
         {{1.0, Change::Minimised}, {2.0, Change::FocusGained}},
         2.0,
         ""},
        {"minimised while unfocused",
         {{1.0, Change::FocusLost}, {1.1, Change::Minimised}},
         1.1,
         "minimised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh one per row, so a focus loss or minimise cannot carry over into the next.
        WindowActivity activity;
        for (const auto& [time, change] : c.changes)
            activity.Handle(change, time);
        EXPECT_EQ(activity.AwayReason(c.at), c.reason);
        // An empty reason has to mean present, so the two answers cannot disagree.
        EXPECT_EQ(activity.Away(c.at), !c.reason.empty());
    }
}

} // namespace
} // namespace bopple
