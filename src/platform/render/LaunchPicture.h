#pragma once
// The launch picture: the game's first picture (the title's table at the
// window's first size) painted when the game is built and shipped with its
// assets, kept as the backdrop cache keeps a picture (see KeptBackdrop),
// under a key of its own. A start with nothing kept shows it first, while
// its shaders are compiled, as a phone shows a launch screen; the table is
// then painted for real.
#include <string>

namespace bopple {

inline constexpr const char* kLaunchPictureKey = "launch picture";

// Where the launch picture is in the assets folder `assets`.
inline std::string LaunchPicturePath(const std::string& assets) {
    return assets + "/picture/launch.bin";
}

} // namespace bopple
