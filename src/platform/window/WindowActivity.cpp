/*
 * Window events only set flags and one timestamp; the reason for being away is worked out at each
 * query, so the focus grace runs out without a further event.
 */
#include "platform/window/WindowActivity.h"

namespace bopple {

void WindowActivity::Handle(WindowChange change, double now) {
    switch (change) {
    case WindowChange::Minimised: minimised_ = true; break;
    case WindowChange::Restored: minimised_ = false; break;
    case WindowChange::Hidden: hidden_ = true; break;
    case WindowChange::Shown: hidden_ = false; break;
    case WindowChange::FocusLost:
        // Only the first loss sets the time; a repeated one would otherwise restart the
        // half-second grace.
        if (!unfocused_)
            focusLostAt_ = now;
        unfocused_ = true;
        break;
    case WindowChange::FocusGained:
        unfocused_ = false;
        // A window given the focus is on screen, whatever was said before.
        minimised_ = false;
        hidden_ = false;
        break;
    }
}

std::string WindowActivity::AwayReason(double now) const {
    if (minimised_)
        return "minimised";
    if (hidden_)
        return "hidden";
    if (unfocused_ && now - focusLostAt_ >= kFocusGraceSeconds)
        return "unfocused";
    return {};
}

} // namespace bopple
