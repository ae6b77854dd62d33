#pragma once
// The controller pad template: four push buttons with their kind images, the
// level meter and the blocking panel over the buttons.
#include "platform/scene/Template.h"

namespace bopple {

Template ControllerPopupPrefab();

} // namespace bopple
