/*
 * Calls `frame` back to back on the caller's thread; the hold callback is never called.
 */
#include "platform/app/FrameDriver.h"

namespace bopple {

bool ProgramCanQuit() {
    return true;
}

bool HostPacesFrames() {
    return false;
}

int DriveFrames(std::function<bool()> frame, std::function<int()> finish, HoldFunction) {
    while (frame()) {
    }
    return finish();
}

} // namespace bopple
