#pragma once
// Whether the player has left the window: it is minimised or hidden, or
// another window has had the focus for longer than a moment (a notification
// taking the focus for a blink, or a click on the desktop and straight back,
// is not leaving). Fed with the window's changes (WindowInput reads them
// from the window's events) and the wall clock.
#include <string>

namespace bopple {

enum class WindowChange { Minimised, Restored, Hidden, Shown, FocusLost, FocusGained };

class WindowActivity {
public:
    // How long the focus may be elsewhere before the player counts as gone.
    static constexpr double kFocusGraceSeconds = 0.5;

    // A change of the window at `now` (seconds on one steady clock).
    void Handle(WindowChange change, double now);

    // Whether the player is away at `now`, and why ("minimised", "hidden",
    // "unfocused"); empty when not.
    std::string AwayReason(double now) const;
    bool Away(double now) const { return !AwayReason(now).empty(); }

private:
    bool minimised_ = false;
    bool hidden_ = false;
    // The focus went elsewhere at `focusLostAt` and has not come back. A
    // window that never had the focus (one on SDL's offscreen driver) is not
    // counted as unfocused.
    bool unfocused_ = false;
    double focusLostAt_ = 0.0;
};

} // namespace bopple
