#pragma once
// Who calls the game's frames. On the desktop a plain loop: `frame` runs
// until it returns false, then `finish` gives the exit status, which is
// returned. In the browser the page's animation frames call `frame`, 60 a
// second whatever the display's rate (FrameSkipper.h); this call does not return, and the
// caller's stack stays as it is for the frames to use. When `frame` returns
// false the frames stop and `finish` runs; the program then ends with its
// status.
#include <functional>
#include <string>

namespace bopple {

// Whether the program may end when the player asks (the window closed, Esc
// on the title); a page is closed with its tab instead.
bool ProgramCanQuit();

// Whether whoever calls the frames paces them to the display (the browser's
// animation frames); else the game paces its own where the swap does not.
bool HostPacesFrames();

// The host's word that the game is out of sight and holds still (`held`,
// with why: "hidden", "landscape"), or that it is back. While held no frame
// is called. The desktop's window says so itself (WindowActivity.h); the
// browser's page tells the program (its `bopple_hold`).
using HoldFunction = std::function<void(bool held, const std::string& why)>;

int DriveFrames(std::function<bool()> frame, std::function<int()> finish, HoldFunction hold = {});

} // namespace bopple
