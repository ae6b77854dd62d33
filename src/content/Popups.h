#pragma once
// The popups of the match scene: face select, opponent, the solo result and
// each player's result caption.
#include "platform/scene/Template.h"

namespace bopple {

// `sounds` is the one-shot sound template the popups play their clicks with.
Template PlayerSelectPopupPrefab(const Template& sounds);
Template OpponentSelectPopupPrefab(const Template& sounds);
Template PlayerResultDestroyPopupPrefab();
Template PlayerResultTextPrefab();

} // namespace bopple
