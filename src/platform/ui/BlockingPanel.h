#pragma once
// Marks a blocking panel: a UiRect over other UI with no handler of its own,
// so that a pointer on it is caught and nothing below hears it (a dimmed
// backdrop behind a popup). Hit testing needs only the UiRect; the marker is
// there so that the scene reads as what it is.
#include "platform/scene/Component.h"

namespace bopple {

class BlockingPanel : public Component {};

} // namespace bopple
