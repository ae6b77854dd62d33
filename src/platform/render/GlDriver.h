#pragma once
// The GL in use as it names itself: vendor, renderer and version, one a
// line. What a driver's own binaries and pictures are kept under; empty in
// a browser, where WebGL hides the driver. Needs a current context.
#include <string>

namespace bopple {

std::string GlDriverName();

} // namespace bopple
