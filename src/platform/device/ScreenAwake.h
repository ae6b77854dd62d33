#pragma once
// Keeps the screen from dimming and locking while the player is in a match
// and nobody touches it for a while (a countdown, a computer's turn). The
// browser takes a Screen Wake Lock for as long as the page is in sight (the
// page lets it go when hidden and takes it again on its return); where there
// is none, nothing happens. On the desktop SDL keeps the screen saver off
// while the window is open.
namespace bopple {

void KeepScreenAwake(bool on);

} // namespace bopple
