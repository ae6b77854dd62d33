#pragma once
// The bald head template and its animation controller.
#include "platform/animation/AnimatorDefinition.h"
#include "platform/scene/Template.h"

namespace bopple {

AnimatorDefinition HeadAnimatorDefinition();
Template HeadPrefab();

} // namespace bopple
