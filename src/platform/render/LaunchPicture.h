#pragma once
// The launch picture: the game's first picture (the title's table at the
// window's first size) painted when the game is built and shipped with its
// assets, kept as the backdrop cache keeps a picture (see KeptBackdrop),
// under a key of its own with the GL that painted it. A start with nothing
// kept shows it first, with no shader compiled: on that GL it is the table
// itself; on another it stands in, as a phone shows a launch screen, until
// the table is painted over it.
#include "platform/render/GlDriver.h"

#include <string>

namespace bopple {

// The key of a launch picture painted by the current GL.
inline std::string LaunchPictureKey() {
    return "launch picture\n" + GlDriverName();
}

// Where the launch picture is in the assets folder `assets`.
inline std::string LaunchPicturePath(const std::string& assets) {
    return assets + "/picture/launch.bin";
}

} // namespace bopple
