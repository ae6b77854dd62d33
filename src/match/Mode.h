#pragma once
#include <cstdint>

namespace bopple {

// Two people on one device, or one person against the computer ladder.
enum class Mode : std::int32_t { VsPlay = 0, SoloPlay = 1, MAX_MODE = 2 };

} // namespace bopple
