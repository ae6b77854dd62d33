#pragma once
// Small templates of the match: combo and miss labels, the warning label,
// the shock text and a firework.
#include "platform/scene/Template.h"

namespace bopple {

Template ComboPrefab();
Template MissPrefab();
Template WarningTextPrefab();
Template GoshTextPrefab();
Template FireworksPrefab();

} // namespace bopple
