#pragma once
// Clips the drawing (and the hits) of this object's descendants to its rect:
// the viewport of a scrolling list.
#include "platform/scene/Component.h"

namespace bopple {

class RectMask : public Component {};

} // namespace bopple
